// Analytics sends only once the services have started, with the level numbers padded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/AnalyticsService.h"
#include "services/Analytics.h"
#include "services/GameService.h"

namespace {

class RecordingAnalytics final : public platform::AnalyticsService {
public:
    explicit RecordingAnalytics(std::vector<std::string>& sent) : sent_(sent) {}
    void LogEvent(std::string_view name) override { sent_.emplace_back(name); }
    void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) override {
        sent_.push_back(std::string(name) + "(" + std::string(parameter) + "=" + std::string(value) + ")");
    }
    void SetUserProperty(std::string_view key, std::string_view value) override {
        sent_.push_back(std::string(key) + ":" + std::string(value));
    }

private:
    std::vector<std::string>& sent_;
};

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::AnalyticsService::Install(std::make_unique<RecordingAnalytics>(sent));
        services = &engine.scenes().CreateScene("main").CreateObject("GameService").AddComponent<GameService>();
    }
    void TearDown() override { platform::AnalyticsService::Install(nullptr); }

    std::vector<std::string> sent;
    engine::Engine engine;
    GameService* services = nullptr;
};

TEST_F(AnalyticsTest, LevelNumbersHaveAtLeastThreeDigits) {
    services->ServicesInitialized = true;
    Analytics::LogEndGameWin(7);
    Analytics::LogEndGameLose(123);
    Analytics::LogEndGameWin(1234);
    Analytics::LogTapToPlay();
    Analytics::LogEventWatchVideo("video_shop_skin");
    EXPECT_EQ(sent, (std::vector<std::string>{"level_win_007", "level_lose_123", "level_win_1234", "tap_to_play",
                                              "event_watch_video(watch_video=video_shop_skin)"}));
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
