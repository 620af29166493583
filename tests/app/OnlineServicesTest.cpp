// The game's online services end to end: the built iconrush against a real local server for
// the remote configuration and the analytics collector, on fresh and reused data folders.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/PngWriter.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/TestSupport.h"

namespace {

using Json = nlohmann::json;

class OnlineServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.AddServedRoute("/config");
        server.Serve(R"({"config_time_show_ads": "12.5"})");
        server.server().Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            collected += req.body;
            res.set_content("{}", "application/json");
        });
        server.Start();
    }

    void Serve(std::string body, int code = 200) { server.Serve(std::move(body), code); }

    // A headless autoplay run of `frames` frames (play is tapped at frame 32) with events; its events.
    std::vector<Json> Play(const std::filesystem::path& data, std::vector<std::string> extra, int frames = 200) {
        std::vector<std::string> args = {"--headless", "--autoplay", "--events", "--frames", std::to_string(frames),
                                         "--data-dir", data.string(),  "--config-url", server.Url("/config"),
                                         "--collector-url", server.Url("/collect")};
        args.insert(args.end(), extra.begin(), extra.end());
        const testing_support::ProcessRun run = testing_support::ProcessRun::Start(ICONRUSH_BINARY, home.path(), args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::vector<Json> events;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) events.push_back(Json::parse(line));
        return events;
    }

    static const Json* Find(const std::vector<Json>& events, const std::string& kind) {
        for (const Json& e : events)
            if (e["event"] == kind) return &e;
        return nullptr;
    }

    static std::vector<std::string> AnalyticsNames(const std::filesystem::path& data) {
        std::vector<std::string> names;
        std::ifstream in(data / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            const Json j = Json::parse(line);
            names.push_back(j.value("event", j.value("property", std::string("?"))));
        }
        return names;
    }

    std::mutex mutex;  // the collected lines arrive on the server's threads
    std::string collected;
    testing_support::TempDir home;
    testing_support::LocalHttpServer server;
};

TEST_F(OnlineServicesTest, FetchedOnceThenAppliedFromTheCacheAtTheNextStart) {
    const std::filesystem::path data = home.path() / "data";
    const std::vector<Json> first = Play(data, {});
    ASSERT_NE(Find(first, "services"), nullptr);
    EXPECT_EQ((*Find(first, "services"))["state"], "initialised");
    const Json* fetched = Find(first, "remote_config");
    ASSERT_NE(fetched, nullptr);
    EXPECT_EQ((*fetched)["status"], "success");
    EXPECT_EQ((*fetched)["cached"], false);
    // Analytics in the data folder's log, and the run's last lines posted at exit.
    const std::vector<std::string> names = AnalyticsNames(data);
    EXPECT_EQ(names, (std::vector<std::string>{"session_start", "last_login", "app_version", "current_level", "tap_to_play"}));
    {
        std::lock_guard lock(mutex);
        EXPECT_NE(collected.find("\"tap_to_play\""), std::string::npos) << collected;
    }

    // The next start: the server is down, the values fetched an hour ago rule from the first level.
    Serve("", 503);
    const int asked = server.hits();
    const std::vector<Json> second = Play(data, {});
    ASSERT_NE(Find(second, "remote_config"), nullptr);
    EXPECT_EQ((*Find(second, "remote_config"))["cached"], true);
    ASSERT_NE(Find(second, "race_start"), nullptr);
    EXPECT_FLOAT_EQ((*Find(second, "race_start"))["timeShowAds"].get<float>(), 12.5f);
    EXPECT_EQ(server.hits(), asked + 1) << "only the collector was asked";
}

TEST_F(OnlineServicesTest, OfflineReachesNobodyAndPlaysOnDefaults) {
    const std::filesystem::path data = home.path() / "data";
    const std::vector<Json> events = Play(data, {"--offline"});
    EXPECT_EQ(server.hits(), 0);
    ASSERT_NE(Find(events, "remote_config"), nullptr);
    EXPECT_EQ((*Find(events, "remote_config"))["status"], "failure");
    ASSERT_NE(Find(events, "race_start"), nullptr);
    EXPECT_FLOAT_EQ((*Find(events, "race_start"))["timeShowAds"].get<float>(), 30.0f);
    EXPECT_EQ(AnalyticsNames(data).back(), "tap_to_play") << "the local log is kept offline too";
}

TEST_F(OnlineServicesTest, HostileAnswersChangeNothing) {
    for (const char* body : {"<html>busy</html>", R"({"config_time_show_ads": {"x": 1}})"}) {
        Serve(body);
        const std::filesystem::path data = home.path() / ("data" + std::to_string(server.hits()));
        const std::vector<Json> events = Play(data, {});
        const Json* fetched = Find(events, "remote_config");
        ASSERT_NE(fetched, nullptr) << body;
        EXPECT_EQ((*fetched)["status"], "failure") << body;
        EXPECT_NE((*fetched)["error"].get<std::string>().find("answer refused"), std::string::npos) << body;
        // Nothing was cached: the next start fetches again and still plays on the defaults.
        Serve("", 503);
        const std::vector<Json> next = Play(data, {});
        EXPECT_FLOAT_EQ((*Find(next, "race_start"))["timeShowAds"].get<float>(), 30.0f) << body;
        EXPECT_EQ((*Find(next, "remote_config"))["status"], "failure") << body;
    }
}

// The in-race ads come every `config_time_show_ads` seconds: a level that started before the
// fetch completed keeps the built-in 30 s, the next one takes the server's 12.5 s.
TEST_F(OnlineServicesTest, TheServersAdPeriodSpacesTheInRaceAdsFromTheNextLevelOn) {
    const std::vector<Json> events = Play(home.path() / "data", {"--soak", "2", "--seed", "1"}, 3000);
    std::vector<float> periods;
    // The in-race ads of each race, by frame of game time from its start: a full-screen ad holds
    // the game, so the frames it is up are no race time.
    std::vector<std::vector<int>> adFrames;
    int raceStart = 0, heldFrom = 0;
    for (const Json& e : events) {
        if (e["event"] == "race_start") {
            periods.push_back(e["timeShowAds"]);
            adFrames.emplace_back();
            raceStart = e["frame"];
        } else if (e["event"] == "interstitial" && e["placement"] == "Show Ads in game" && !adFrames.empty()) {
            adFrames.back().push_back(e["frame"].get<int>() - raceStart);
        } else if (e["event"] == "game_held") {
            heldFrom = e["frame"];
        } else if (e["event"] == "game_resumed") {
            raceStart += e["frame"].get<int>() - heldFrom;
        }
    }
    ASSERT_EQ(periods, (std::vector<float>{30.0f, 12.5f}));
    for (const int frame : adFrames[0]) EXPECT_GE(frame, 30 * 60) << "an ad before the first level's period";
    // 12.5 s at 60 frames a second, give or take the frame the timer runs over in.
    ASSERT_GE(adFrames[1].size(), 2u) << "the second race lasts more than two periods";
    int previous = 0;
    for (const int frame : adFrames[1]) {
        EXPECT_NEAR(frame - previous, 750, 2);
        previous = frame;
    }
}

// The cross-promotion's decoding worker takes no part in what a run does: with the panel open
// through a reshuffle (its draws come from the game's generator) while pictures decode, then a
// race, two runs print the same events.
TEST_F(OnlineServicesTest, TheCreativesWorkerChangesNoEventOrDraw) {
    std::string picture;
    {
        std::vector<std::uint8_t> rgba(300 * 300 * 4, 180);
        std::string error;
        ASSERT_TRUE(engine::PngWriter::Write(home.path() / "p.png", 300, 300, rgba, error)) << error;
        picture = testing_support::ReadFile(home.path() / "p.png");
    }
    std::string apps;
    for (int i = 1; i <= 5; ++i)
        apps += std::string(i > 1 ? "," : "") + R"({"Version": 1, "Id": )" + std::to_string(i) + R"(, "PackageName": "com.app)" +
                std::to_string(i) + R"(", "Name": "n", "Description": "d", "Url": "https://store.test/?id=)" + std::to_string(i) +
                R"(", "Creative": ")" + server.Url("/p" + std::to_string(i) + ".png") + R"(", "Type": 0})";
    const std::string answer = R"({"PackageName": "com.iconrush.game", "Platform": 0, "App": [)" + apps + "]}";
    server.server().Get("/api/cross_promotion",
                        [answer](const httplib::Request&, httplib::Response& res) { res.set_content(answer, "application/json"); });
    server.server().Get(R"(/p\d\.png)", [picture](const httplib::Request&, httplib::Response& res) {
        res.set_content(picture, "image/png");
    });
    const auto input = home.path() / "promo.jsonl";
    {
        std::ofstream lines(input);
        for (int frame = 1; frame <= 1300; ++frame) {
            const char* click = frame == 40 ? "btnMoreGame" : frame == 1000 ? "MoreGamePanel/Panel/btnClose" : frame == 1050 ? "BtnPlay" : nullptr;
            lines << "{\"frame\":" << frame << ",\"time\":" << frame / 60.0 << ",\"stick\":[0,0.5]"
                  << (click ? std::string(",\"click\":\"") + click + "\"" : std::string()) << "}\n";
        }
    }
    std::vector<std::string> outs;
    for (const char* data : {"first", "second"}) {
        const testing_support::ProcessRun run = testing_support::ProcessRun::Start(
            ICONRUSH_BINARY, home.path(),
            {"--headless", "--events", "--input", input.string(), "--frames", "1300", "--promo-url", server.Url(""),
             "--data-dir", (home.path() / data).string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        outs.push_back(run.out);
        EXPECT_FALSE(std::filesystem::is_empty(home.path() / data / "AppPromotion" / "Image")) << "a picture was decoded";
    }
    EXPECT_EQ(outs[0], outs[1]);
    EXPECT_NE(outs[0].find("\"race_start\""), std::string::npos) << outs[0];
}

}  // namespace
