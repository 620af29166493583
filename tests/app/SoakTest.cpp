#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ProcessRun.h"
#include "tests/support/TestSupport.h"

// --soak: many levels in one process of the real executable (in the sanitizer build, every
// level is also checked for memory faults and leaks).
namespace {

std::vector<nlohmann::json> Events(const std::string& out, const std::string& kind) {
    std::vector<nlohmann::json> found = testing_support::EventLines(out);
    std::erase_if(found, [&](const nlohmann::json& event) { return event["event"] != kind; });
    return found;
}

TEST(SoakTest, PlaysEveryLevelAndReportsResultsAndMemory) {
    testing_support::TempDir home;
    const auto run = testing_support::ProcessRun::Start(
        ICONRUSH_BINARY, home.path(),
        {"--headless", "--soak", "5", "--frames", "90", "--seed", "5", "--events", "--data-dir",
         (home.path() / "data").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Every level is loaded beside the main scene and its race started by the scripted player.
    const std::vector<nlohmann::json> loads = Events(run.out, "level_load");
    EXPECT_EQ(loads.size(), 5u) << run.out;
    std::size_t races = 0;
    for (const nlohmann::json& state : Events(run.out, "game_state")) races += state["state"] == "IN_GAME";
    EXPECT_EQ(races, 5u) << run.out;
    ASSERT_EQ(Events(run.out, "run_end").size(), 1u);

    EXPECT_NE(run.err.find("soak: 5 of 5 levels played: "), std::string::npos) << run.err;
    for (const char* line :
         {"soak: memory after level 1: heap ", "soak: memory at the end: heap ", "soak: peak resident memory "})
        EXPECT_NE(run.err.find(line), std::string::npos) << line << "\n" << run.err;
    // The last level is measured as the others are, once its scene is gone.
    std::smatch end;
    ASSERT_TRUE(std::regex_search(run.err, end, std::regex("memory at the end: heap ([0-9.]+) MB"))) << run.err;
    EXPECT_GT(std::stod(end[1].str()), 1.0) << run.err;
}

// A level being unloaded plays nothing more: racers inside its lanes do not pass them as the
// lanes go, routines of its objects do not run out the frame. Levels cut mid-race (every 700
// frames) leave racers in lanes, the boss in its duel, the bots deciding.
TEST(SoakTest, AnUnloadedLevelTellsNothingMore) {
    testing_support::TempDir home;
    const auto run = testing_support::ProcessRun::Start(
        ICONRUSH_BINARY, home.path(),
        {"--headless", "--soak", "12", "--frames", "700", "--seed", "1", "--events", "--data-dir",
         (home.path() / "data").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    bool levelShown = false, unloading = false, ended = false;
    int unloads = 0;
    for (const nlohmann::json& e : testing_support::EventLines(run.out)) {
        const std::string kind = e["event"];
        EXPECT_FALSE(ended) << "after run_end: " << e.dump();
        if (kind == "run_end") ended = true;
        if (kind == "level_load") {
            // The first load unloads no level: start-up's own events may come before its scene.
            unloading = levelShown;
            unloads += unloading;
            continue;
        }
        if (kind == "scene_loaded") {
            levelShown = levelShown || e["index"] != 0;
            unloading = false;
            continue;
        }
        EXPECT_FALSE(unloading) << "while a level unloads: " << e.dump();
    }
    EXPECT_EQ(unloads, 11);
    EXPECT_TRUE(ended);
}

}  // namespace
