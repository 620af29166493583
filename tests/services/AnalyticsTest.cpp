// Analytics sends only once the services have started, with the level numbers padded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "services/Analytics.h"
#include "services/GameService.h"
#include "tests/services/RecordingAnalytics.h"

namespace {

using services_test::RecordingAnalytics;

// The recorder installed in SetUp writes each call it receives into sent as one text, so a test
// compares the whole list, order included. No frame is stepped in these tests, so
// ServicesInitialized changes only where a test sets it.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The dependency check never answers: the services stay off unless a test says so.
        platform::AnalyticsService::Install(std::make_unique<RecordingAnalytics>(sent, RecordingAnalytics::Check::Never));
        services = &engine.scenes().CreateScene("main").CreateObject("GameService").AddComponent<GameService>();
    }
    // Uninstalls the recorder while sent still exists, since the members are destroyed only after
    // TearDown.
    void TearDown() override { platform::AnalyticsService::Install(nullptr); }

    std::vector<std::string> sent;
    engine::Engine engine;
    GameService* services = nullptr;
};

TEST_F(AnalyticsTest, LevelNumbersHaveAtLeastThreeDigits) {
    // Setting the flag by hand stands for a finished start-up and opens the static Analytics
    // calls.
    services->ServicesInitialized = true;
    // Padding fills up to three digits and does not cut: 7 becomes 007, 123 stays, 1234 keeps its
    // four digits.
    Analytics::LogEndGameWin(7);
    Analytics::LogEndGameLose(123);
    Analytics::LogEndGameWin(1234);
    Analytics::LogTapToPlay();
    Analytics::LogEventWatchVideo("video_shop_skin");
    Analytics::LogEventByName("Monetize_no_reward");
    EXPECT_EQ(sent, (std::vector<std::string>{"level_win_007", "level_lose_123", "level_win_1234", "tap_to_play",
                                              "event_watch_video(watch_video=video_shop_skin)", "Monetize_no_reward"}));
}

TEST_F(AnalyticsTest, NothingIsSentBeforeTheServicesStart) {
    Analytics::LogTapToPlay();
    Analytics::LogEndGameWin(1);
    Analytics::SetUserProperty("current_level", "1");
    EXPECT_TRUE(sent.empty());
    // Dropped, not queued.
    services->ServicesInitialized = true;
    EXPECT_TRUE(sent.empty());
}

}  // namespace
