// The shipped analytics: a local log of JSON lines, sessions, and batches posted to a real
// local collector.
#include "platform/LocalAnalyticsService.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::LocalAnalyticsService;
using Json = nlohmann::json;
using testing_support::LocalHttpServer;

class LocalAnalyticsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        local.server().Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            res.status = collectorStatus;
            // Refused bodies are not kept, so the posted lines count only what the collector
            // accepted.
            if (collectorStatus == 200) posts.push_back(req.body);
        });
        local.Start();
    }

    // Without a collector the service gets an empty address and writes to the local log alone.
    // Collection is switched on here, but the session's first line is written only with the first
    // event or property.
    std::unique_ptr<LocalAnalyticsService> Make(bool collector) {
        auto service = std::make_unique<LocalAnalyticsService>(logFile(), &client, collector ? local.Url("/collect") : "",
                                                               [this] { return now; });
        bool ready = false;
        service->CheckAndFixDependencies([&](platform::AnalyticsService::DependencyStatus status) {
            ready = status == platform::AnalyticsService::DependencyStatus::Available;
        });
        client.Poll();
        EXPECT_TRUE(ready);
        service->SetAnalyticsCollectionEnabled(true);
        return service;
    }

    std::filesystem::path logFile() const { return dir.path() / "analytics.jsonl"; }

    // Reads the file while the service is still alive, so lines must reach it as they are logged.
    // A missing file gives no lines, and a line that is not whole JSON throws and fails the test.
    std::vector<Json> LogLines() const {
        std::vector<Json> lines;
        std::ifstream in(logFile());
        for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
        return lines;
    }

    // Polls until no transfer is under way.
    void Settle() { testing_support::PollUntil(client, [this] { return client.pending() == 0; }); }

    void SetCollectorStatus(int status) {
        std::lock_guard lock(mutex);
        collectorStatus = status;
    }

    std::size_t PostedLines() {
        std::lock_guard lock(mutex);
        std::size_t n = 0;
        // Each line in a body ends in a newline, so counting newlines counts lines across all
        // batches.
        for (const std::string& body : posts) n += static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n'));
        return n;
    }

    std::mutex mutex;
    std::vector<std::string> posts;
    int collectorStatus = 200;
    LocalHttpServer local;
    engine::HttpClient client;
    testing_support::TempDir dir;
    LocalAnalyticsService::Clock::time_point now = LocalAnalyticsService::Clock::now();
};

TEST_F(LocalAnalyticsServiceTest, EventsAndPropertiesAreJsonLines) {
    auto service = Make(false);
    service->SetUserProperty("current_level", "7");
    service->LogEvent("tap_to_play");
    service->LogEvent("event_watch_video", "watch_video", "video_shop_skin");
    // The quotes, the raw newline and the invalid byte must all be escaped or replaced; an
    // unescaped newline would split the entry and break the count of five.
    service->LogEvent("odd \"name\"\n\xff");
    const std::vector<Json> lines = LogLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["event"], "session_start");
    EXPECT_EQ(lines[1]["property"], "current_level");
    EXPECT_EQ(lines[1]["value"], "7");
    EXPECT_EQ(lines[2]["event"], "tap_to_play");
    EXPECT_EQ(lines[3]["params"]["watch_video"], "video_shop_skin");
    // The first 11 bytes are the valid part, up to and including the newline.
    EXPECT_EQ(lines[4]["event"].get<std::string>().substr(0, 11), "odd \"name\"\n") << "bytes that are not UTF-8 are replaced";
    for (const Json& line : lines) {
        EXPECT_TRUE(line["time"].is_string());
        EXPECT_EQ(line["session"], lines[0]["session"]);
    }
}

TEST_F(LocalAnalyticsServiceTest, NothingBeforeCollectionIsEnabled) {
    auto service = Make(false);
    // Make has already switched collection on, so this also shows that enabling it writes no
    // session line by itself.
    service->SetAnalyticsCollectionEnabled(false);
    service->LogEvent("tap_to_play");
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(LocalAnalyticsServiceTest, QuietSpellLongerThanTheTimeOutStartsASession) {
    auto service = Make(false);
    service->SetSessionTimeoutDuration(std::chrono::minutes(30));
    service->LogEvent("a");
    // 29 minutes is under the limit of 30, so "b" joins the first session. The 31 minutes that
    // follow count from "b", the last event, and open a second one: start, a, b, start, c make the
    // five lines.
    now += std::chrono::minutes(29);
    service->LogEvent("b");
    now += std::chrono::minutes(31);
    service->LogEvent("c");
    const std::vector<Json> lines = LogLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2]["event"], "b");
    EXPECT_EQ(lines[2]["session"], lines[0]["session"]);
    EXPECT_EQ(lines[3]["event"], "session_start");
    EXPECT_NE(lines[3]["session"], lines[0]["session"]);
    EXPECT_EQ(lines[4]["session"], lines[3]["session"]);
}

TEST_F(LocalAnalyticsServiceTest, EventsArePostedInBatches) {
    auto service = Make(true);
    // This logs two fewer than a batch; with the session's first line, the queue is one short of
    // full.
    for (std::size_t i = 0; i + 2 < LocalAnalyticsService::kBatchLines; ++i) service->LogEvent("e");
    Settle();
    EXPECT_EQ(PostedLines(), 0u) << "a small, young batch waits";
    service->LogEvent("e");  // with the session's first line: a whole batch
    EXPECT_EQ(client.pending(), 1u) << "posting never waits for the answer";
    Settle();
    EXPECT_EQ(PostedLines(), LocalAnalyticsService::kBatchLines);
    EXPECT_EQ(service->queued(), 0u);

    service->LogEvent("late");
    // "late" reaches the batch age, but nothing is posted until the next event checks it; then
    // both lines go out together, hence the + 2.
    now += LocalAnalyticsService::kBatchAge;
    service->LogEvent("later");  // the oldest waiting line is old enough
    Settle();
    EXPECT_EQ(PostedLines(), LocalAnalyticsService::kBatchLines + 2);
    EXPECT_EQ(LogLines().size(), LocalAnalyticsService::kBatchLines + 2) << "every line is in the local log too";
}

TEST_F(LocalAnalyticsServiceTest, FailedPostsAreKeptForTheNextTry) {
    auto service = Make(true);
    SetCollectorStatus(503);
    testing_support::LogCapture log;
    // One fewer than a batch, plus the session's first line, fills exactly one batch, which the
    // collector refuses.
    for (std::size_t i = 0; i + 1 < LocalAnalyticsService::kBatchLines; ++i) service->LogEvent("e");
    Settle();
    EXPECT_EQ(service->queued(), LocalAnalyticsService::kBatchLines);
    EXPECT_TRUE(log.ContainsText("they wait for the next try"));

    SetCollectorStatus(200);
    // The queue is over a full batch and the collector is well again, yet the wait after a failure
    // still holds the post back.
    service->LogEvent("e");
    Settle();
    EXPECT_EQ(PostedLines(), 0u) << "no new try before the back-off";
    now += LocalAnalyticsService::kRetryAfter;
    service->LogEvent("e");
    Settle();
    // The refused batch and the two events logged since all arrive, with none lost or sent twice.
    EXPECT_EQ(PostedLines(), LocalAnalyticsService::kBatchLines + 2);
    EXPECT_EQ(service->queued(), 0u);
}

TEST_F(LocalAnalyticsServiceTest, DrainAtExitPostsTheLastSmallBatch) {
    auto service = Make(true);
    service->LogEvent("last");
    // Two lines, the session's first and "last", are far from a batch, so only draining sends
    // them.
    service->Drain(std::chrono::seconds(5));
    EXPECT_EQ(PostedLines(), 2u);
    EXPECT_EQ(service->queued(), 0u);

    SetCollectorStatus(503);
    service->LogEvent("lost");
    const auto start = std::chrono::steady_clock::now();
    // The collector refuses, so draining must give up near its 200 ms limit; three seconds leaves
    // room for a slow machine.
    service->Drain(std::chrono::milliseconds(200));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(service->queued(), 1u) << "a failed last post leaves the line in the local log only";
}

TEST_F(LocalAnalyticsServiceTest, UnwritableLogFailsTheDependencyCheck) {
    testing_support::LogCapture log;
    // The parent folder does not exist, so the log cannot be opened. With no client and no address
    // either, an event has nowhere to go.
    LocalAnalyticsService service(dir.path() / "no-such-folder" / "analytics.jsonl", nullptr, "");
    std::optional<platform::AnalyticsService::DependencyStatus> status;
    service.CheckAndFixDependencies([&](auto s) { status = s; });
    EXPECT_EQ(status, platform::AnalyticsService::DependencyStatus::Unavailable);
    service.SetAnalyticsCollectionEnabled(true);
    service.LogEvent("e");  // nowhere to go, and no crash
    // The failure is logged once, by the check, and not again for the event.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// The log is the queue: what a run could not post goes at the next run, in order, and what
// the collector took is not posted again.
TEST_F(LocalAnalyticsServiceTest, LinesUnsentAtExitGoAtTheNextRunInOrderOnce) {
    SetCollectorStatus(503);
    {
        auto first = Make(true);
        for (const char* name : {"a", "b", "c"}) first->LogEvent(name);
        first->Drain(std::chrono::milliseconds(200));
        EXPECT_EQ(first->queued(), 4u);
    }
    SetCollectorStatus(200);
    {
        auto second = Make(true);  // enabling posts what the first run left
        Settle();
        second->LogEvent("d");
        second->Drain(std::chrono::seconds(5));
        EXPECT_EQ(second->queued(), 0u);
    }
    { auto third = Make(true); Settle(); }
    std::vector<std::string> posted;
    {
        std::lock_guard lock(mutex);
        for (const std::string& body : posts) {
            std::istringstream in(body);
            for (std::string line; std::getline(in, line);) posted.push_back(Json::parse(line)["event"]);
        }
    }
    EXPECT_EQ(posted, (std::vector<std::string>{"session_start", "a", "b", "c", "session_start", "d"}));
}

// Unsent lines are bounded: beyond the cap the oldest are given up (they stay in the log), and
// how many is said once, in the log and to the listener.
TEST_F(LocalAnalyticsServiceTest, UnsentLinesBeyondTheCapAreGivenUpAndCounted) {
    const std::string line = R"({"time":"2026-12-23T17:45:03Z","session":1,"event":"old","params":{"n":")" +
                             std::string(40, 'x') + "\"}}\n";
    const std::size_t lines = LocalAnalyticsService::kMaxUnsentBytes / line.size() + 500;
    {
        std::ofstream out(logFile(), std::ios::binary);
        for (std::size_t i = 0; i < lines; ++i) out << line;
    }
    SetCollectorStatus(503);
    auto service = std::make_unique<LocalAnalyticsService>(logFile(), &client, local.Url("/collect"), [this] { return now; });
    std::vector<std::size_t> heard;
    service->SetDroppedListener([&](std::size_t count) { heard.push_back(count); });
    service->CheckAndFixDependencies(nullptr);
    service->SetAnalyticsCollectionEnabled(true);
    Settle();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_GE(heard[0], 500u);
    EXPECT_LE(heard[0], 501u);
    const std::vector<Json> logged = LogLines();
    EXPECT_EQ(logged.size(), lines + 1) << "nothing is removed from the log";
    EXPECT_EQ(logged.back()["event"], "analytics_dropped");
    EXPECT_EQ(logged.back()["params"]["count"], std::to_string(heard[0]));
    EXPECT_EQ(service->queued(), lines - heard[0] + 1);
    EXPECT_TRUE(std::filesystem::exists(LocalAnalyticsService::PositionFile(logFile())));
}

// A collector that takes the post and never answers costs the exit its budget, no more, and
// leaves the lines for the next run.
TEST_F(LocalAnalyticsServiceTest, AHangingCollectorKeepsNothingWaitingBeyondTheBudget) {
    local.server().Post("/hang", [this](const httplib::Request&, httplib::Response&) {
        while (!local.stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    auto service = std::make_unique<LocalAnalyticsService>(logFile(), &client, local.Url("/hang"), [this] { return now; });
    service->CheckAndFixDependencies(nullptr);
    service->SetAnalyticsCollectionEnabled(true);
    service->LogEvent("last");
    const auto start = std::chrono::steady_clock::now();
    service->Drain(std::chrono::milliseconds(100));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(service->queued(), 2u);
    service.reset();  // cancels the post under way
    EXPECT_FALSE(std::filesystem::exists(LocalAnalyticsService::PositionFile(logFile())));
}

}  // namespace

namespace {

// A page being hidden sends what waits by beacon, in order and once; a refused beacon leaves
// the rest for the next run.
TEST_F(LocalAnalyticsServiceTest, AHiddenPageSendsWhatWaitsByBeaconOnce) {
    SetCollectorStatus(503);
    auto service = Make(true);
    for (const char* name : {"a", "b"}) service->LogEvent(name);
    service->Drain(std::chrono::milliseconds(100));
    ASSERT_EQ(service->queued(), 3u);
    std::vector<std::string> beacons;
    std::string to;
    service->FlushByBeacon([&](const std::string& url, const std::string& body) {
        to = url;
        beacons.push_back(body);
        return true;
    });
    EXPECT_EQ(to, local.Url("/collect"));
    ASSERT_EQ(beacons.size(), 1u);
    EXPECT_EQ(std::count(beacons[0].begin(), beacons[0].end(), '\n'), 3);
    EXPECT_EQ(service->queued(), 0u);
    service->FlushByBeacon([&](const std::string&, const std::string&) {
        ADD_FAILURE() << "nothing is left to send";
        return true;
    });

    service->LogEvent("c");
    service->FlushByBeacon([](const std::string&, const std::string&) { return false; });
    EXPECT_EQ(service->queued(), 1u) << "a refused beacon leaves its lines waiting";
}

}  // namespace
