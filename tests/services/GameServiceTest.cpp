// The service starter: the dependency check, the start-up order, the user properties, and the
// remote configuration fetched from a real local server, cached and applied, or not.
#include "services/GameService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "data/PlayerDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/Prefs.h"
#include "framework/GameEvents.h"
#include "platform/HttpRemoteConfigService.h"
#include "platform/LocalSocialService.h"
#include "services/Analytics.h"
#include "services/TamberRemoteConfig.h"
#include "tests/services/RecordingAnalytics.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestSupport.h"

namespace {

using services_test::RecordingAnalytics;
using Check = RecordingAnalytics::Check;

// The game events of a test, as "name field=value ..." texts.
class EventLog final : public GameEvents::Sink {
public:
    // The log is the receiver of game events from its construction to its destruction, so one that
    // is a fixture member covers the whole test.
    EventLog() { GameEvents::SetSink(this); }
    ~EventLog() override { GameEvents::SetSink(nullptr); }
    void OnGameEvent(std::string_view event, std::initializer_list<GameEvents::Field> fields) override {
        std::string line(event);
        for (const GameEvents::Field& f : fields) {
            line += " " + std::string(f.name) + "=";
            switch (f.kind) {
                // Numbers go through std::to_string, so a float is written with six decimals: 0.5
                // becomes 0.500000. Expected texts must be spelled that way.
                case GameEvents::Field::Kind::Int: line += std::to_string(f.i); break;
                case GameEvents::Field::Kind::Float: line += std::to_string(f.f); break;
                case GameEvents::Field::Kind::Bool: line += f.b ? "true" : "false"; break;
                case GameEvents::Field::Kind::Text: line += std::string(f.text); break;
            }
        }
        lines.push_back(line);
    }
    // Matches the start of a line only, so a test can leave out the trailing fields. The fields it
    // does name must come in the order they were sent.
    bool Has(const std::string& prefix) const {
        for (const std::string& line : lines)
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// The engine is declared last and therefore destroyed first, while the HTTP client, the event log
// and the sent list that its components may use still exist. The remote configuration, the time
// scale and the installed services are shared by the whole process, so they are put back around
// every test.
class GameServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fetched values are static; without the reset one test would read the configuration
        // of the one before.
        TamberRemoteConfig::Reset();
        std::string error;
        ASSERT_TRUE(engine::Prefs::Open(temp.path(), &error)) << error;
        engine::Time::timeScale = 1.0f;
    }
    void TearDown() override {
        // Uninstalling here ends the services before the fixture's own members go: the recorder
        // refers to sent, and the configuration service holds a pointer to client.
        platform::AnalyticsService::Install(nullptr);
        platform::RemoteConfigService::Install(nullptr);
        platform::SocialService::Install(nullptr);
        TamberRemoteConfig::Reset();
        engine::Time::timeScale = 1.0f;
        engine::Prefs::Close();
    }

    // The main scene's player data and service starter, as the game starts them.
    GameService& Start(Check check, bool withPlayerData = true) {
        // The analytics service has to be in place before GameService is added, because the
        // dependency check is asked of it.
        platform::AnalyticsService::Install(std::make_unique<RecordingAnalytics>(sent, check));
        engine::Scene& scene = engine.scenes().CreateScene("main");
        // Player data comes first because the starter needs it for the user properties. Leaving it
        // out is how a test makes the start-up throw.
        if (withPlayerData) scene.CreateObject("PlayerDataManager").AddComponent<PlayerDataManager>();
        return scene.CreateObject("GameService").AddComponent<GameService>();
    }

    // Frames, with the HTTP client polled as NetSystem does, until `done` or 10 s.
    template <class Done>
    void RunUntil(Done done) {
        // The limit is real time, not game time, so a fetch that hangs ends in a failed check and
        // not in an endless loop. The short sleep in each round gives the server time to answer.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            client.Poll();
            engine.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (!done() && std::chrono::steady_clock::now() < deadline);
    }
    void Frames(int n) {
        // The condition is true at once and the loop tests it only after a round, so each call
        // runs exactly one frame.
        for (int i = 0; i < n; ++i) RunUntil([] { return true; });
    }

    testing_support::TempDir temp;
    testing_support::LogCapture log;
    std::vector<std::string> sent;
    engine::HttpClient client;
    EventLog events;
    engine::Engine engine;
};

// The user properties must arrive in a fixed order, and only after them may ordinary events
// follow. The later tests that expect silence rely on the same list.
TEST_F(GameServiceTest, ServicesStartInOrderWithTheUserProperties) {
    GameService& services = Start(Check::Available);
    Frames(2);
    EXPECT_EQ(services.servicesReady, VerifyServices::Done);
    EXPECT_TRUE(services.ServicesInitialized);
    EXPECT_TRUE(TamberRemoteConfig::isInit);
    EXPECT_TRUE(TamberRemoteConfig::InitSuccess);
    // No remote configuration service: the fetch fails at once, and counts as loaded.
    EXPECT_TRUE(services.IsLoadRemoteConfigSucces);
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0], "collection:on");
    // The text after the colon is the day of the year: "last_login:45" gives 45. The range goes up
    // to 366 for leap years. std::stoi throws if no number follows, which also fails the test.
    const int day = std::stoi(sent[1].substr(sent[1].find(':') + 1));
    EXPECT_EQ(sent[1].substr(0, 11), "last_login:");
    EXPECT_TRUE(day >= 1 && day <= 366) << sent[1];
    EXPECT_EQ(sent[2], "app_version:20004");
    EXPECT_EQ(sent[3], "current_level:1");
    EXPECT_EQ(sent[4], "session_timeout:1800");
    EXPECT_TRUE(events.Has("services state=initialised"));
    Analytics::LogTapToPlay();
    EXPECT_EQ(sent.back(), "tap_to_play");
}

// A check that says no and a check that throws must end the same way: state Error, one logged
// error, and no call reaching analytics for the rest of the run.
TEST_F(GameServiceTest, FailedDependencyCheckSilencesTheWholeRun) {
    for (const Check check : {Check::Unavailable, Check::Throws}) {
        sent.clear();
        log.Clear();
        TamberRemoteConfig::Reset();
        GameService& services = Start(check);
        Frames(3);
        EXPECT_EQ(services.servicesReady, VerifyServices::Error);
        EXPECT_FALSE(services.ServicesInitialized);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        Analytics::LogTapToPlay();
        Analytics::LogEndGameWin(3);
        Analytics::SetUserProperty("current_level", "3");
        EXPECT_TRUE(sent.empty()) << "no event and none of the user properties";
        EXPECT_FALSE(TamberRemoteConfig::InitSuccess);
        EXPECT_TRUE(events.Has("services state=unavailable"));
        // The starter is removed and a frame run before the next pass adds its own, so the two do
        // not overlap.
        engine.Destroy(services.gameObject());
        Frames(1);
    }
}

TEST_F(GameServiceTest, WaitsForTheDependencyCheck) {
    GameService& services = Start(Check::Never);
    // Thirty frames are half a second of game time: the starter keeps waiting and neither gives up
    // nor starts on its own.
    Frames(30);
    EXPECT_EQ(services.servicesReady, VerifyServices::Verifying);
    EXPECT_FALSE(services.ServicesInitialized);
    EXPECT_TRUE(sent.empty());
    // The starter looks at servicesReady in its frames, so changing the field is enough and the
    // next frame starts the services.
    services.servicesReady = VerifyServices::Done;  // what the check's continuation does
    Frames(1);
    EXPECT_TRUE(services.ServicesInitialized);
}

TEST_F(GameServiceTest, StartingThatThrowsLeavesAnalyticsOff) {
    // Without player data the start-up fails part of the way through. The loaded flag must be set
    // all the same, because RunUntil in the fetch tests, like other waiting code, ends on it.
    GameService& services = Start(Check::Available, /*withPlayerData=*/false);
    Frames(2);
    EXPECT_FALSE(services.ServicesInitialized);
    EXPECT_TRUE(services.IsLoadRemoteConfigSucces) << "nothing may wait for the fetch";
    EXPECT_TRUE(log.ContainsText("starting the services failed"));
    // The count is compared with itself and not with zero, since some properties may have been
    // sent before the failure.
    const std::size_t before = sent.size();
    Analytics::LogTapToPlay();
    EXPECT_EQ(sent.size(), before);
}

// A social SDK that does not come up.
class DeadSocial final : public platform::SocialService {
public:
    bool IsInitialized() const override { return false; }
    // Calls initDone at once although IsInitialized stays false, which is how the starter gets to
    // see a failed start. The hide callback is kept so that the test can call it later.
    void Init(std::function<void()> initDone, std::function<void(bool)> hide) override {
        onHide = std::move(hide);
        initDone();
    }
    void ActivateApp() override { ++activations; }
    void FetchDeferredAppLinkData(std::function<void(const std::string&)>) override {}
    std::function<void(bool)> onHide;
    int activations = 0;
};

TEST_F(GameServiceTest, SocialSdkThatFailsOnlyLogs) {
    auto social = std::make_unique<DeadSocial>();
    // Ownership moves to the installed service, and the reference stays usable until TearDown
    // uninstalls it.
    DeadSocial& dead = *social;
    platform::SocialService::Install(std::move(social));
    // No frame is run: the social SDK is already started when the component is added.
    Start(Check::Available);
    EXPECT_EQ(dead.activations, 0);
    EXPECT_TRUE(log.ContainsText("social SDK"));
    // The SDK covering the game pauses it.
    dead.onHide(false);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    dead.onHide(true);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(GameServiceTest, SocialSdkActivatesTheApp) {
    auto social = std::make_unique<platform::LocalSocialService>();
    platform::LocalSocialService& local = *social;
    platform::SocialService::Install(std::move(social));
    Start(Check::Available);
    EXPECT_TRUE(local.IsInitialized());
    // Activation happens once per start, not once for every frame or callback.
    EXPECT_EQ(local.activations(), 1);
}

// The remote configuration end to end: a real server, the shipped service, the readers.
class RemoteConfigFetchTest : public GameServiceTest {
protected:
    void SetUp() override {
        // The base comes first, since it opens the preferences in the temporary folder that also
        // holds the configuration cache.
        GameServiceTest::SetUp();
        server.AddServedRoute("/config");
        server.Start();
    }

    // Replaces what the route answers from now on, so one test can change the answer between two
    // runs.
    void Serve(std::string body, int code = 200) { server.Serve(std::move(body), code); }

    // A run of the game: the services start and the fetch ends.
    GameService& Run() {
        // Only the values in memory are cleared. The cache file stays, so a second Run in the same
        // test behaves like the next start of the game.
        TamberRemoteConfig::Reset();
        platform::RemoteConfigService::Install(std::make_unique<platform::HttpRemoteConfigService>(
            &client, server.Url("/config"), temp.path() / "remote-config-cache.json"));
        GameService& services = Start(Check::Available);
        // The flag means the fetch has ended, well or badly, so this also returns when the server
        // answers with an error.
        RunUntil([&] { return services.IsLoadRemoteConfigSucces; });
        EXPECT_TRUE(services.IsLoadRemoteConfigSucces);
        return services;
    }

    // Each reader returns the default passed to it when it has no usable value. The defaults
    // differ from the values served in these tests, so an applied value would show.
    void ExpectDefaults(const char* why) {
        EXPECT_FLOAT_EQ(TamberRemoteConfig::GetFloatConfig("config_time_show_ads", 30.0f), 30.0f) << why;
        EXPECT_EQ(TamberRemoteConfig::GetIntConfig("config_show_rate_game", 1000), 1000) << why;
        EXPECT_TRUE(TamberRemoteConfig::GetBoolConfig("next_reward_end_game_user_lose_it", true)) << why;
    }

    testing_support::LocalHttpServer server;
};

TEST_F(RemoteConfigFetchTest, FetchedValuesApplyAndAreCached) {
    // Texts are converted on reading: "12.5" gives a float and "false" a bool. The number 12.5 is
    // no integer, so GetIntConfig falls back to 1000 and does not round to 12. It still counts as
    // one of the three keys.
    Serve(R"({"config_time_show_ads": "12.5", "config_show_rate_game": 12.5, "next_reward_end_game_user_lose_it": "false"})");
    Run();
    EXPECT_FLOAT_EQ(TamberRemoteConfig::GetFloatConfig("config_time_show_ads", 30.0f), 12.5f);
    EXPECT_EQ(TamberRemoteConfig::GetIntConfig("config_show_rate_game", 1000), 1000) << "not a whole number";
    EXPECT_FALSE(TamberRemoteConfig::GetBoolConfig("next_reward_end_game_user_lose_it", true));
    EXPECT_TRUE(events.Has("remote_config status=success keys=3 cached=false"));

    // The next start within six hours takes the cached values and asks nobody.
    const int asked = server.hits();
    // The server would now answer with an error. A second request would show in the hit count, and
    // a failed one would also lose the 12.5.
    Serve("{}", 500);
    engine.Destroy(*GameService::Instance());
    Frames(1);
    Run();
    EXPECT_EQ(server.hits(), asked);
    EXPECT_FLOAT_EQ(TamberRemoteConfig::GetFloatConfig("config_time_show_ads", 30.0f), 12.5f);
    EXPECT_TRUE(events.Has("remote_config status=success keys=3 cached=true"));
}

TEST_F(RemoteConfigFetchTest, DefaultsWhenTheFetchFails) {
    // The body is a proper configuration, so the status code alone has to keep it from being
    // applied.
    Serve(R"({"config_time_show_ads": "12.5"})", 503);
    Run();
    ExpectDefaults("server error");
    EXPECT_TRUE(events.Has("remote_config status=failure keys=0 cached=false error=http_error"));
}

TEST_F(RemoteConfigFetchTest, HostileAnswerChangesNothingAndIsReported) {
    // Three ways to be wrong: no JSON, a value that is a list, and a list where the object should
    // be. Every one is refused as a whole.
    for (const char* body : {"config_time_show_ads=12.5", R"({"config_time_show_ads": [12.5]})",
                             R"([{"config_time_show_ads": "12.5"}])"}) {
        // The failure line of the body before would otherwise satisfy the check for this one.
        events.lines.clear();
        Serve(body);
        Run();
        ExpectDefaults(body);
        EXPECT_TRUE(events.Has("remote_config status=failure keys=0 cached=false error=answer refused")) << body;
        engine.Destroy(*GameService::Instance());
        Frames(1);
    }
}

// The in-race ad interval has a range: outside it the built-in 30 s holds and the event says why.
TEST_F(RemoteConfigFetchTest, AdIntervalOutsideItsRangeIsRefused) {
    struct Case {
        const char* value;
        float read;
    };
    // The values are pasted into the JSON as they stand, so those with inner quotes arrive as
    // texts and the others as numbers. Both ends of the range are included: 10 and 3600 are taken,
    // while 9.99 and 3600.5 fall back to 30.
    for (const Case& c : {Case{"\"nan\"", 30.0f}, Case{"\"inf\"", 30.0f}, Case{"1e38", 30.0f}, Case{"0", 30.0f},
                          Case{"-5", 30.0f}, Case{"\"0.0001\"", 30.0f}, Case{"\"9.99\"", 30.0f}, Case{"3600.5", 30.0f},
                          Case{"10", 10.0f}, Case{"\"3600\"", 3600.0f}, Case{"\"12.5\"", 12.5f}}) {
        events.lines.clear();
        // Cached values are used for six hours, so without this the second case would read the
        // first case's value and never reach the server.
        std::filesystem::remove(temp.path() / "remote-config-cache.json");
        Serve(std::string(R"({"config_time_show_ads": )") + c.value + "}");
        Run();
        EXPECT_FLOAT_EQ(TamberRemoteConfig::GetFloatConfig("config_time_show_ads", 30.0f), c.read) << c.value;
        // Works because no accepted value in the list is 30, so reading 30 can only mean the
        // default.
        const bool refused = c.read == 30.0f;
        EXPECT_EQ(events.Has("remote_config status=success keys=1 cached=false error= refused=config_time_show_ads = "),
                  refused)
            << c.value;
        // A refused value does not fail the fetch: the status stays success with one key, and the
        // refused field is present in both outcomes.
        EXPECT_EQ(events.Has("remote_config status=success keys=1 cached=false error= refused="), true) << c.value;
        engine.Destroy(*GameService::Instance());
        Frames(1);
    }
}

}  // namespace
