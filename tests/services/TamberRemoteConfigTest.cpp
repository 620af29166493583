// Remote reads answer their default unless the service is up, knows the key and the value parses.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "platform/RemoteConfigService.h"
#include "services/GameService.h"
#include "services/TamberRemoteConfig.h"
#include "tests/support/TestSupport.h"

namespace {

// Keeps a missing key (no value) apart from a key with an empty text, so a test can check that
// each leads to the default.
class FixedConfig final : public platform::RemoteConfigService {
public:
    explicit FixedConfig(std::map<std::string, std::string> values) : values_(std::move(values)) {}
    std::optional<std::string> GetValue(std::string_view key) const override {
        const auto found = values_.find(std::string(key));
        if (found == values_.end()) return std::nullopt;
        return found->second;
    }

private:
    std::map<std::string, std::string> values_;
};

// The reader's state is static and the service is installed globally, so both are cleared;
// otherwise one test's values would reach the next.
class TamberRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override { TamberRemoteConfig::Reset(); }
    void TearDown() override {
        platform::RemoteConfigService::Install(nullptr);
        TamberRemoteConfig::Reset();
    }
};

TEST_F(TamberRemoteConfigTest, DefaultsRuleUntilTheServiceIsUp) {
    EXPECT_FLOAT_EQ(TamberRemoteConfig::GetFloatConfig("config_time_show_ads", 30.0f), 30.0f);
    // A service that knows the key is not enough: InitSuccess is still false, so its 12.5 is not
    // used.
    platform::RemoteConfigService::Install(std::make_unique<FixedConfig>(std::map<std::string, std::string>{
        {"config_time_show_ads", "12.5"}}));
    EXPECT_FLOAT_EQ(TamberRemoteConfig::GetFloatConfig("config_time_show_ads", 30.0f), 30.0f);
}

TEST_F(TamberRemoteConfigTest, FloatValues) {
    // Blanks around the number are accepted, but the rest must be a number to its end: 12.5x gives
    // the default, not 12.5.
    platform::RemoteConfigService::Install(std::make_unique<FixedConfig>(std::map<std::string, std::string>{
        {"a", "12.5"}, {"b", " 7 "}, {"c", "abc"}, {"d", "12.5x"}, {"e", ""}, {"f", "-3"}}));
    TamberRemoteConfig::InitSuccess = true;
    struct Case {
        const char* key;
        float expected;
    } cases[] = {{"a", 12.5f}, {"b", 7.0f}, {"c", 30.0f}, {"d", 30.0f}, {"e", 30.0f}, {"f", -3.0f}, {"missing", 30.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(TamberRemoteConfig::GetFloatConfig(c.key, 30.0f), c.expected) << c.key;
}

TEST_F(TamberRemoteConfigTest, IntBoolAndTextValues) {
    platform::RemoteConfigService::Install(std::make_unique<FixedConfig>(std::map<std::string, std::string>{
        {"i", "12"}, {"half", "12.5"}, {"word", "abc"}, {"big", "99999999999"}, {"t", "true"}, {"one", "1"},
        {"f", "false"}, {"zero", "0"}, {"yes", "yes"}, {"s", "text"}}));
    TamberRemoteConfig::InitSuccess = true;
    EXPECT_EQ(TamberRemoteConfig::GetIntConfig("i", 1000), 12);
    // Nothing is cut to fit: 12.5 does not become 12, and 99999999999 is beyond a 32-bit int, so
    // both give the default.
    for (const char* key : {"half", "word", "big", "missing"}) EXPECT_EQ(TamberRemoteConfig::GetIntConfig(key, 1000), 1000) << key;
    EXPECT_TRUE(TamberRemoteConfig::GetBoolConfig("t", false));
    EXPECT_TRUE(TamberRemoteConfig::GetBoolConfig("one", false));
    EXPECT_FALSE(TamberRemoteConfig::GetBoolConfig("f", true));
    EXPECT_FALSE(TamberRemoteConfig::GetBoolConfig("zero", true));
    // Asked with both defaults, since a text that is no boolean has to follow the default either
    // way.
    EXPECT_TRUE(TamberRemoteConfig::GetBoolConfig("yes", true));
    EXPECT_FALSE(TamberRemoteConfig::GetBoolConfig("yes", false));
    EXPECT_EQ(TamberRemoteConfig::GetStringConfig("s", "d"), "text");
    EXPECT_EQ(TamberRemoteConfig::GetStringConfig("missing", "d"), "d");
}

// A start-up with the player's preferences open and a service starter whose services are off.
class RemoteConfigInitTest : public TamberRemoteConfigTest {
protected:
    // The preferences have to be open before a test calls RemoteConfigInit, which reads
    // CONFIG_CACHED from them.
    void SetUp() override {
        TamberRemoteConfigTest::SetUp();
        std::string error;
        ASSERT_TRUE(engine::Prefs::Open(temp.path(), &error)) << error;
        services = &engine.scenes().CreateScene("main").CreateObject("GameService").AddComponent<GameService>();
    }
    void TearDown() override {
        TamberRemoteConfigTest::TearDown();
        engine::Prefs::Close();
    }

    testing_support::TempDir temp;
    testing_support::LogCapture log;
    engine::Engine engine;
    GameService* services = nullptr;
};

TEST_F(RemoteConfigInitTest, SecondInitChangesNothing) {
    // The services are off, so this run marks itself done without opening the remote reads.
    TamberRemoteConfig::RemoteConfigInit();
    EXPECT_TRUE(TamberRemoteConfig::isInit);
    EXPECT_FALSE(TamberRemoteConfig::InitSuccess);
    services->ServicesInitialized = true;
    // Content that a second run would load; the empty map at the end shows that it was not taken
    // in.
    engine::Prefs::SetString("CONFIG_CACHED", R"({"a": "1"})");
    TamberRemoteConfig::RemoteConfigInit();
    EXPECT_FALSE(TamberRemoteConfig::InitSuccess) << "even though the services have started since";
    EXPECT_TRUE(TamberRemoteConfig::localConfig.empty());
}

TEST_F(RemoteConfigInitTest, LocalMapFromThePreferences) {
    // Numbers are stored as texts, and the typed read decides whether they parse: 2.5 is fine as a
    // float but gives the default 5 as an int.
    engine::Prefs::SetString("CONFIG_CACHED", R"({"n": "12", "x": "2.5", "on": "1", "off": "0", "two": "2", "w": "abc"})");
    TamberRemoteConfig::RemoteConfigInit();
    EXPECT_EQ(TamberRemoteConfig::LocalStringConfig("w", "d"), "abc");
    EXPECT_EQ(TamberRemoteConfig::LocalStringConfig("missing", "d"), "d");
    EXPECT_EQ(TamberRemoteConfig::LocalIntConfig("n", 5), 12);
    EXPECT_EQ(TamberRemoteConfig::LocalIntConfig("x", 5), 5);
    EXPECT_FLOAT_EQ(TamberRemoteConfig::LocalFloatConfig("x", 5.0f), 2.5f);
    EXPECT_FLOAT_EQ(TamberRemoteConfig::LocalFloatConfig("w", 5.0f), 5.0f);
    EXPECT_TRUE(TamberRemoteConfig::LocalBoolConfig("on", false));
    EXPECT_FALSE(TamberRemoteConfig::LocalBoolConfig("off", true));
    EXPECT_FALSE(TamberRemoteConfig::LocalBoolConfig("two", true)) << "any whole number but 1";
    // `abc` is no number at all, so the default stands, whereas the 2 above was read and answered
    // false.
    EXPECT_TRUE(TamberRemoteConfig::LocalBoolConfig("w", true));
    EXPECT_FALSE(TamberRemoteConfig::LocalBoolConfig("missing", false));
    // Falling back to a default is silent, even for a text that does not parse.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(RemoteConfigInitTest, BrokenLocalMapIsReportedAndIgnored) {
    // In turn: a value that is no string, an array instead of an object, text cut short, and a
    // byte that cannot occur in UTF-8.
    for (const char* stored : {"{\"a\": 1}", "[\"a\"]", "{\"a\": ", "\xff"}) {
        // Reset lets RemoteConfigInit run again, which otherwise changes nothing after the first
        // pass. The kept entry is set after it, so that it is in place when the stored text is
        // read.
        TamberRemoteConfig::Reset();
        TamberRemoteConfig::localConfig = {{"kept", "1"}};
        log.Clear();
        engine::Prefs::SetString("CONFIG_CACHED", stored);
        TamberRemoteConfig::RemoteConfigInit();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << stored;
        EXPECT_EQ(TamberRemoteConfig::localConfig.size(), 1u) << stored;
    }
}

TEST_F(RemoteConfigInitTest, LoadConfigReplacesTheLocalMap) {
    TamberRemoteConfig::localConfig = {{"old", "1"}};
    // Null leaves the map as it is. A real map replaces it whole, so `old` is gone afterwards
    // rather than merged with `new`.
    TamberRemoteConfig::OnLoadConfig(nullptr);
    EXPECT_EQ(TamberRemoteConfig::LocalIntConfig("old", 0), 1);
    const std::map<std::string, std::string, std::less<>> data = {{"new", "2"}};
    TamberRemoteConfig::OnLoadConfig(&data);
    EXPECT_EQ(TamberRemoteConfig::LocalIntConfig("old", 0), 0);
    EXPECT_EQ(TamberRemoteConfig::LocalIntConfig("new", 0), 2);
}

// A service whose fetch ends as told.
class ScriptedFetch final : public platform::RemoteConfigService {
public:
    explicit ScriptedFetch(FetchInfo info) : info_(std::move(info)) {}
    // `k` has a value only after ActivateFetched, so fetched and activated stay two separate
    // states.
    std::optional<std::string> GetValue(std::string_view key) const override {
        return activated && key == "k" ? std::optional<std::string>("v") : std::nullopt;
    }
    FetchInfo Info() const override { return info_; }
    bool ActivateFetched() override { return activated = true; }
    bool activated = false;

private:
    FetchInfo info_;
};

// The status chooses the outcome, and the reason tells the two failures apart. Only Success
// activates; a completed task whose status is still Pending does not.
TEST_F(RemoteConfigInitTest, FetchCompleteByStatus) {
    using Service = platform::RemoteConfigService;
    struct Case {
        Service::FetchStatus status;
        Service::FailureReason reason;
        Service::TaskState task;
        // Looked for as a part of the log, so texts ending in a space leave out the time that
        // follows.
        const char* line;
        bool activates;
    } cases[] = {
        {Service::FetchStatus::Pending, Service::FailureReason::None, Service::TaskState::Completed,
         "Latest Fetch call still pending.", false},
        {Service::FetchStatus::Failure, Service::FailureReason::Throttled, Service::TaskState::Faulted, "Fetch throttled until ",
         false},
        {Service::FetchStatus::Failure, Service::FailureReason::Error, Service::TaskState::Canceled,
         "Fetch failed for unknown reason", false},
        {Service::FetchStatus::Success, Service::FailureReason::None, Service::TaskState::Completed,
         "Remote data loaded and ready (last fetch time ", true},
    };
    for (const Case& c : cases) {
        Service::FetchInfo info;
        info.lastFetchStatus = c.status;
        info.lastFailureReason = c.reason;
        auto service = std::make_unique<ScriptedFetch>(info);
        // Taken before Install receives the pointer; the object is read after the call, while it
        // is still installed.
        ScriptedFetch& scripted = *service;
        platform::RemoteConfigService::Install(std::move(service));
        // Lowered for each case, so a true afterwards was set by this call.
        services->IsLoadRemoteConfigSucces = false;
        log.Clear();
        TamberRemoteConfig::FetchComplete(c.task);
        EXPECT_TRUE(services->IsLoadRemoteConfigSucces) << c.line << ": whatever the outcome";
        EXPECT_TRUE(log.ContainsText(c.line)) << c.line;
        EXPECT_EQ(scripted.activated, c.activates) << c.line;
    }
}

}  // namespace
