#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ProcessRun.h"
#include "tests/support/TestSupport.h"

// The stick held one way for a long time never takes the hero off the track: its walls stop
// and guide it on every side, and the safety net below never has to catch it. Steered forward
// afterwards, the hero is back in the race. Whole runs of the real executable, driven by input
// files, several at a time.
namespace {

using Json = nlohmann::json;

struct Direction {
    const char* name;
    float h, v;
};
constexpr float kDiagonal = 0.70710678f;
constexpr Direction kDirections[] = {
    {"forward", 0, 1},           {"forwardRight", kDiagonal, kDiagonal}, {"right", 1, 0},
    {"backRight", kDiagonal, -kDiagonal}, {"back", 0, -1},              {"backLeft", -kDiagonal, -kDiagonal},
    {"left", -1, 0},             {"forwardLeft", -kDiagonal, kDiagonal},
};
// The lobby's play button is on screen by then.
constexpr int kPlayFrame = 32;
constexpr int kLongHold = 6000;
// Long enough to reach the wall farthest from the start line; then forward, before the bots
// decide level 1.
constexpr int kShortHold = 480;
constexpr int kForward = 540;
constexpr int kParallel = 4;

// Frames of 1/60 s up to play, then of `frame` seconds.
void WriteInput(const std::filesystem::path& file, const Direction& d, int hold, int forward, double frameLength) {
    std::ofstream out(file);
    double time = 0.0;
    for (int frame = 1; frame <= kPlayFrame + hold + forward; ++frame) {
        time += frame <= kPlayFrame ? 1.0 / 60.0 : frameLength;
        Json line = {{"frame", frame}, {"time", time}, {"stick", {0.0, 0.0}}};
        if (frame == kPlayFrame) line["click"] = "BtnPlay";
        else if (frame > kPlayFrame + hold) line["stick"] = {0.0, 1.0};
        else if (frame > kPlayFrame) line["stick"] = {d.h, d.v};
        out << line.dump() << "\n";
    }
}

// Where stage 1's lane zone begins: the front of the barrier beside its lanes (stage 1 starts
// at z = 0).
double FirstZoneStart(int level) {
    const Json scene = Json::parse(testing_support::ReadFile(std::string(ICONRUSH_SOURCE_CONTENT) + "/scenes/level" +
                                                             std::to_string(level) + ".json"));
    for (const Json& o : scene["objects"])
        if (o["id"] == "s1.fillL") return o["position"][2].get<double>() - o["scale"][2].get<double>() / 2;
    ADD_FAILURE() << "level " << level << " has no barrier beside its first lanes";
    return 0.0;
}

struct HeldRun {
    std::string what;
    int hold = 0;
    double frameLength = 1.0 / 60.0;
    testing_support::ProcessRun result;
};

class TrackClosureTest : public ::testing::TestWithParam<int> {
protected:
    // Every direction, held `hold` frames, then `forward` frames forward; kParallel at a time.
    std::vector<HeldRun> RunAll(int hold, int forward, double frameLength = 1.0 / 60.0) {
        const int level = GetParam();
        std::vector<HeldRun> runs;
        for (const Direction& d : kDirections) {
            const std::string what = std::string(d.name) + std::to_string(hold) + "at" +
                                     std::to_string(static_cast<int>(frameLength * 1000)) + "ms";
            WriteInput(home.path() / (what + ".jsonl"), d, hold, forward, frameLength);
            runs.push_back({what, hold, frameLength, {}});
        }
        for (std::size_t first = 0; first < runs.size(); first += kParallel) {
            std::vector<std::future<testing_support::ProcessRun>> batch;
            for (std::size_t i = first; i < std::min(runs.size(), first + kParallel); ++i) {
                const std::filesystem::path dir = home.path() / runs[i].what;
                std::filesystem::create_directories(dir);
                const std::vector<std::string> args = {
                    "--headless", "--events", "--trace", "--data-dir", (dir / "data").string(), "--level",
                    std::to_string(level), "--input", (home.path() / (runs[i].what + ".jsonl")).string(), "--frames",
                    std::to_string(kPlayFrame + hold + forward)};
                batch.push_back(std::async(std::launch::async, [dir, args] {
                    return testing_support::ProcessRun::Start(ICONRUSH_BINARY, dir, args);
                }));
            }
            for (std::size_t i = 0; i < batch.size(); ++i) runs[first + i].result = batch[i].get();
        }
        return runs;
    }

    testing_support::TempDir home;
};

void ExpectTheHeroOnTheTrack(const std::vector<HeldRun>& runs, int hold) {
    for (const HeldRun& run : runs) {
        ASSERT_EQ(run.result.exitCode, 0) << run.what << "\n" << run.result.err;
        Json min, max;
        int samples = 0, heldFrom = 0, held = 0;
        for (const Json& e : testing_support::EventLines(run.result.out)) {
            // A full-screen ad holds the game: no game second passes while it is up.
            if (e["event"] == "game_held") heldFrom = e["frame"];
            if (e["event"] == "game_resumed") held += e["frame"].get<int>() - heldFrom;
            if (e["event"] == "track") {
                min = e["min"];
                max = e["max"];
            }
            EXPECT_FALSE(e["event"] == "knocked_out" && e["racer"] == "hero" && e["cause"] == "fell")
                << run.what << ": " << e.dump();
            if (e["event"] != "sample") continue;
            ASSERT_TRUE(min.is_array()) << run.what << ": a sample before the track's bounds";
            ++samples;
            const Json& hero = e["racers"][0];
            ASSERT_EQ(hero["racer"], "hero");
            const Json& p = hero["position"];
            EXPECT_TRUE(p[0] >= min[0] && p[0] <= max[0] && p[2] >= min[2] && p[2] <= max[2] && p[1] >= min[1])
                << run.what << " frame " << e["frame"] << ": " << hero.dump();
        }
        EXPECT_GE(samples, (hold - held) * run.frameLength - 1) << run.what;
    }
}

TEST_P(TrackClosureTest, TheStickHeldAnyWayKeepsTheHeroOnTheTrack) {
    ExpectTheHeroOnTheTrack(RunAll(kLongHold, 0), kLongHold);
}

// Ten frames a second, the longest a frame is let last: every move still meets the walls.
TEST_P(TrackClosureTest, LongFramesDoNotCarryTheHeroThroughAWall) {
    constexpr int kFrames = 600;
    ExpectTheHeroOnTheTrack(RunAll(kFrames, 0, 0.1), kFrames);
}

TEST_P(TrackClosureTest, SteeredForwardAfterwardsTheHeroReachesTheLanes) {
    const double zoneStart = FirstZoneStart(GetParam());
    for (const HeldRun& run : RunAll(kShortHold, kForward)) {
        ASSERT_EQ(run.result.exitCode, 0) << run.what << "\n" << run.result.err;
        double farthest = -1e9;
        bool entered = false;
        for (const Json& e : testing_support::EventLines(run.result.out)) {
            if (e["frame"].get<int>() <= kPlayFrame + kShortHold) continue;
            if (e["event"] == "lane_entered" && e["racer"] == "hero") entered = true;
            if (e["event"] == "sample") farthest = std::max(farthest, e["racers"][0]["position"][2].get<double>());
        }
        // At the lanes' front (the hero's half width short of the barriers), or into a lane.
        EXPECT_TRUE(entered || farthest >= zoneStart - 1.0) << run.what << ": got to z = " << farthest
                                                            << ", the lanes begin at " << zoneStart;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TrackClosureTest, ::testing::Values(1, 12, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
