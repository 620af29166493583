// The shipped remote configuration against a real local server: fetched, activated, cached,
// and nothing changed by a failed or hostile answer.
#include "platform/HttpRemoteConfigService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::HttpRemoteConfigService;
using platform::RemoteConfigService;
using TaskState = RemoteConfigService::TaskState;
using testing_support::LocalHttpServer;

// Runs real services against a local server, with a temporary folder for the cache file and a
// clock that the tests move by hand. A test sets the answer with Serve, builds a service with Make
// and runs it with Fetch; making another service on the same folder plays the next run of the
// game.
class HttpRemoteConfigServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        httplib::Server& s = local.server();
        local.AddServedRoute("/config");
        s.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/json", [this](std::size_t offset, httplib::DataSink& sink) {
                // The first block opens a JSON string that is never closed; 4096 more characters
                // follow each time, until the client hangs up.
                const std::string block = offset == 0 ? "{\"a\":\"" : std::string(4096, 'x');
                // Returning false once the server is stopping ends the stream, which would
                // otherwise keep its handler going.
                return !local.stopping() && sink.write(block.data(), block.size());
            });
        });
        // One space every 20 ms: data keeps arriving, so a limit on silence alone would not trip.
        // Only a limit on the whole request ends it, here after 500 ms or some 25 spaces.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/json", [this](std::size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return !local.stopping() && sink.write(" ", 1);
            });
        });
        local.Start();
    }

    void Serve(std::string body, int code = 200) { local.Serve(std::move(body), code); }

    // An empty path gives an empty address, not the server's root. The clock lambda reads the
    // fixture's now at each call, so changing now also moves time for services already made.
    std::unique_ptr<HttpRemoteConfigService> Make(const std::string& path) {
        auto service = std::make_unique<HttpRemoteConfigService>(&client, path.empty() ? "" : local.Url(path),
                                                                 dir.path() / "cache.json", [this] { return now; });
        service->SetTimeoutMs(500);
        return service;
    }

    // Fetches with the given cache expiry, polling like the game's frames, and activates.
    TaskState Fetch(RemoteConfigService& service, std::chrono::seconds expiry = std::chrono::hours(6)) {
        std::optional<TaskState> ended;
        service.FetchAsync(expiry, [&](TaskState state) { ended = state; });
        // The callback has to wait for a poll; callers may rely on FetchAsync returning first.
        EXPECT_FALSE(ended) << "answered from inside FetchAsync";
        EXPECT_TRUE(testing_support::PollUntil(client, [&] { return ended.has_value(); }));
        // A failed or throttled fetch skips activation, so the values active before it stay
        // readable.
        if (service.Info().lastFetchStatus == RemoteConfigService::FetchStatus::Success) service.ActivateFetched();
        // Canceled stands for "no answer came"; no test expects it, so a lost callback also fails
        // the caller's check.
        return ended.value_or(TaskState::Canceled);
    }

    LocalHttpServer local;
    engine::HttpClient client;
    testing_support::TempDir dir;
    // Starts at the real time and then moves only when a test changes it.
    RemoteConfigService::Clock::time_point now = RemoteConfigService::Clock::now();
};

TEST_F(HttpRemoteConfigServiceTest, FetchedValuesReadAfterActivation) {
    Serve(R"({"config_time_show_ads": 12.5, "config_show_rate_game": "7", "next_reward_end_game_user_lose_it": false})");
    auto service = Make("/config");
    std::optional<TaskState> ended;
    service->FetchAsync(std::chrono::hours(6), [&](TaskState s) { ended = s; });
    ASSERT_TRUE(testing_support::PollUntil(client, [&] { return ended.has_value(); }));
    EXPECT_EQ(*ended, TaskState::Completed);
    EXPECT_FALSE(service->GetValue("config_time_show_ads")) << "fetched values wait for activation";
    EXPECT_TRUE(service->ActivateFetched());
    // Values read as text whatever their JSON type: the number 12.5 gives "12.5", the string "7"
    // loses its quotes and false gives "false".
    EXPECT_EQ(service->GetValue("config_time_show_ads"), "12.5");
    EXPECT_EQ(service->GetValue("config_show_rate_game"), "7");
    EXPECT_EQ(service->GetValue("next_reward_end_game_user_lose_it"), "false");
    EXPECT_FALSE(service->GetValue("unknown"));
    EXPECT_EQ(service->KeyCount(), 3u);
    EXPECT_EQ(service->Info().lastFetchStatus, RemoteConfigService::FetchStatus::Success);
    EXPECT_FALSE(service->Info().fromCache);
}

TEST_F(HttpRemoteConfigServiceTest, CacheAnswersWithinItsExpiryOnly) {
    Serve(R"({"k": "first"})");
    // The service is gone at the end of this statement, so only the cache file can carry "first"
    // over to the next one.
    Fetch(*Make("/config"));
    const int asked = local.hits();
    Serve(R"({"k": "second"})");

    // Five hours is within the six that Fetch passes by default, so the cache answers although the
    // server already holds "second".
    now += std::chrono::hours(5);
    auto again = Make("/config");  // the next run, five hours later
    EXPECT_EQ(Fetch(*again), TaskState::Completed);
    EXPECT_EQ(local.hits(), asked) << "a young cache asks no server";
    EXPECT_TRUE(again->Info().fromCache);
    EXPECT_EQ(again->GetValue("k"), "first");

    // 5 + 2 = 7 hours since the first fetch, past the expiry of six, so exactly one more request
    // goes out.
    now += std::chrono::hours(2);
    auto later = Make("/config");
    Fetch(*later);
    EXPECT_EQ(later->GetValue("k"), "second");
    EXPECT_EQ(local.hits(), asked + 1);

    // A clock set back would keep a cache young for ever.
    now -= std::chrono::hours(48);
    Serve(R"({"k": "third"})");
    auto backwards = Make("/config");
    // The cache was stamped at start + 7 h and the clock now reads start - 41 h, an age of -48 h.
    // A bare "age below six hours" test would accept it, so a stamp in the future must count as
    // stale.
    Fetch(*backwards);
    EXPECT_EQ(backwards->GetValue("k"), "third");
}

TEST_F(HttpRemoteConfigServiceTest, CacheOfAnotherAddressIsNotUsed) {
    Serve(R"({"k": "here"})");
    Fetch(*Make("/config"));
    // Same cache file, same moment, and only the query differs: the cache belongs to the whole
    // address, not just to its path.
    auto other = Make("/config?other");
    Serve(R"({"k": "there"})");
    Fetch(*other);
    EXPECT_EQ(other->GetValue("k"), "there");
}

TEST_F(HttpRemoteConfigServiceTest, BrokenCacheFileIsFetchedAnew) {
    // The text breaks off inside the object. The temporary stream closes at the end of the
    // statement, so the file is complete on disk before the service reads it.
    std::ofstream(dir.path() / "cache.json") << "{\"url\": 3";
    Serve(R"({"k": "v"})");
    testing_support::LogCapture log;
    auto service = Make("/config");
    EXPECT_EQ(Fetch(*service), TaskState::Completed);
    EXPECT_EQ(service->GetValue("k"), "v");
    EXPECT_TRUE(log.ContainsText("fetch cache"));
}

// A cache file far too long, or nested far too deep, is neither read whole nor kept: the
// values are fetched anew.
TEST_F(HttpRemoteConfigServiceTest, OversizedOrDeepCacheIsFetchedAnew) {
    // The address has to match the service's, or the cache would be passed over for that reason
    // and its size or depth never tested.
    const std::string url = local.Url("/config");
    // 100000 arrays inside each other, enough to exhaust the stack of a parser that recurses
    // without a depth limit.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Young enough to be used, were it read.
    const std::string at = std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count());
    // Both texts are well-formed JSON. In the first, the value alone is kMaxCacheBytes long, so
    // the file as a whole is over the limit; the second is about the depth.
    const std::string cases[] = {
        R"({"url": ")" + url + R"(", "fetched_at": )" + at + R"(, "values": {"k": ")" +
            std::string(HttpRemoteConfigService::kMaxCacheBytes, 'x') + "\"}}",
        R"({"url": ")" + url + R"(", "fetched_at": )" + at + R"(, "values": {"k": )" + deep + "}}",
    };
    for (const std::string& cache : cases) {
        // Replaces the good cache that the previous round's successful fetch may have left behind.
        std::ofstream(dir.path() / "cache.json", std::ios::trunc) << cache;
        Serve(R"({"k": "v"})");
        testing_support::LogCapture log;
        auto service = Make("/config");
        EXPECT_EQ(Fetch(*service), TaskState::Completed);
        EXPECT_EQ(service->GetValue("k"), "v");
        EXPECT_FALSE(service->Info().fromCache);
        EXPECT_TRUE(log.ContainsText("fetch cache is broken")) << cache.size();
    }
}

TEST_F(HttpRemoteConfigServiceTest, FailuresChangeNothing) {
    Serve(R"({"k": "good"})");
    auto service = Make("/config");
    Fetch(*service);
    ASSERT_EQ(service->GetValue("k"), "good");

    // The value alone fills kMaxAnswerBytes, so the key and punctuation around it push the answer
    // over the limit.
    const std::string huge = "{\"k\": \"" + std::string(HttpRemoteConfigService::kMaxAnswerBytes, 'x') + "\"}";
    std::string manyKeys = "{";
    // Counting up to and including kMaxKeys gives one key more than allowed; the last comma then
    // becomes the closing brace, so the number of keys is the only thing wrong.
    for (std::size_t i = 0; i <= HttpRemoteConfigService::kMaxKeys; ++i) manyKeys += "\"k" + std::to_string(i) + "\":1,";
    manyKeys.back() = '}';
    struct Case {
        const char* name;
        std::string body;
        int status;
        const char* path;
        const char* error;  // a part of Info().error
    };
    const Case cases[] = {
        {"not JSON", "<html>oops</html>", 200, "/config", "not JSON"},
        {"half JSON", "{\"k\": \"bad\"", 200, "/config", "not JSON"},
        {"an array", "[\"k\", \"bad\"]", 200, "/config", "array"},
        {"a text", "\"k\"", 200, "/config", "string"},
        {"a nested object", "{\"k\": {\"v\": 1}}", 200, "/config", "object"},
        {"a list value", "{\"k\": [1]}", 200, "/config", "array"},
        {"a null value", "{\"k\": null}", 200, "/config", "null"},
        {"an empty key", "{\"\": \"bad\"}", 200, "/config", "empty"},
        {"a long value", "{\"k\": \"" + std::string(5000, 'v') + "\"}", 200, "/config", "longer"},
        {"too many keys", manyKeys, 200, "/config", "keys"},
        {"huge", huge, 200, "/config", "too_large"},
        {"never ends", "", 200, "/endless", "too_large"},
        {"too slow", "", 200, "/slow", "timed_out"},
        {"a server error", "{\"k\": \"bad\"}", 500, "/config", "http_error"},
        {"not UTF-8", "{\"k\": \"\xff\xfe\"}", 200, "/config", "not JSON"},
    };
    for (const Case& c : cases) {
        Serve(c.body, c.status);
        // A new service with nothing activated, though the cache file on disk still holds k =
        // "good" for /config.
        auto hostile = Make(c.path);
        testing_support::LogCapture log;
        // An expiry of zero keeps that cache from answering, so the server's bad answer is really
        // asked for.
        EXPECT_EQ(Fetch(*hostile, std::chrono::seconds(0)), TaskState::Faulted) << c.name;
        // A failed fetch does not fall back on the cached value either.
        EXPECT_FALSE(hostile->GetValue("k")) << c.name;
        const RemoteConfigService::FetchInfo info = hostile->Info();
        EXPECT_EQ(info.lastFetchStatus, RemoteConfigService::FetchStatus::Failure) << c.name;
        EXPECT_EQ(info.lastFailureReason, RemoteConfigService::FailureReason::Error) << c.name;
        EXPECT_NE(info.error.find(c.error), std::string::npos) << c.name << ": " << info.error;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << c.name << ": reported once";
        // The same failure on the service that had good values keeps them.
        Serve(c.body, c.status);
        // The long-lived service is bound to /config, so the /endless and /slow cases cannot be
        // repeated on it.
        if (std::string(c.path) == "/config") {
            Fetch(*service, std::chrono::seconds(0));
            EXPECT_EQ(service->GetValue("k"), "good") << c.name;
        }
    }
    // And the good values' cache was not replaced by any of them.
    auto next = Make("/config");
    // The server now answers only with an error, so Completed and "good" can come from nowhere but
    // the cache. The clock has not moved, so it is still young.
    Serve(R"({"k": "newer"})", 500);
    EXPECT_EQ(Fetch(*next), TaskState::Completed);
    EXPECT_EQ(next->GetValue("k"), "good");
}

TEST_F(HttpRemoteConfigServiceTest, NoAddressOrNobodyListening) {
    auto none = Make("");
    // Even with no address the failure comes through the callback on a later poll, as Fetch
    // checks.
    EXPECT_EQ(Fetch(*none), TaskState::Faulted);
    EXPECT_EQ(none->Info().lastFailureReason, RemoteConfigService::FailureReason::Error);
    EXPECT_EQ(local.hits(), 0);

    HttpRemoteConfigService closed(&client, LocalHttpServer::ClosedUrl(), {});
    EXPECT_EQ(Fetch(closed), TaskState::Faulted);
    EXPECT_NE(closed.Info().error.find("unreachable"), std::string::npos) << closed.Info().error;
    EXPECT_EQ(closed.KeyCount(), 0u);

    client.SetOffline(true);
    auto offline = Make("/config");
    EXPECT_EQ(Fetch(*offline), TaskState::Faulted);
    EXPECT_NE(offline->Info().error.find("offline"), std::string::npos);
    // The local server is running all the while; zero hits shows that the offline client sent
    // nothing.
    EXPECT_EQ(local.hits(), 0);
}

TEST_F(HttpRemoteConfigServiceTest, ThrottledByTheServer) {
    Serve("slow down", 429);
    auto service = Make("/config");
    EXPECT_EQ(Fetch(*service), TaskState::Faulted);
    EXPECT_EQ(service->Info().lastFailureReason, RemoteConfigService::FailureReason::Throttled);
    EXPECT_GT(service->Info().throttledEndTime, now);
    // Until then, fetches do not ask the server again; afterwards they do.
    Serve(R"({"k": "v"})");
    const int asked = local.hits();
    // The zero expiry rules out the cache and the server would now answer well, so Faulted with an
    // unchanged hit count means the service refused by itself.
    EXPECT_EQ(Fetch(*service, std::chrono::seconds(0)), TaskState::Faulted);
    EXPECT_EQ(service->Info().lastFailureReason, RemoteConfigService::FailureReason::Throttled);
    EXPECT_EQ(local.hits(), asked);
    // One second past the end of the throttling, so the check does not hang on the exact boundary.
    now = service->Info().throttledEndTime + std::chrono::seconds(1);
    EXPECT_EQ(Fetch(*service, std::chrono::seconds(0)), TaskState::Completed);
    EXPECT_EQ(service->GetValue("k"), "v");
}

TEST_F(HttpRemoteConfigServiceTest, ServiceGoneBeforeItsAnswer) {
    Serve(R"({"k": "v"})");
    bool called = false;
    {
        // Two kinds of pending answer are dropped when the block ends: one on its way from the
        // server, and one for a service without an address, which sends no request but still
        // answers later.
        auto service = Make("/config");
        service->FetchAsync(std::chrono::hours(6), [&](TaskState) { called = true; });
        auto none = Make("");
        none->FetchAsync(std::chrono::hours(6), [&](TaskState) { called = true; });
    }
    // Polls for at least 50 x 2 ms = 100 ms, time for the local answer to arrive, so that a
    // callback wrongly kept after its service has gone would show.
    for (int i = 0; i < 50; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(called);
}

}  // namespace
