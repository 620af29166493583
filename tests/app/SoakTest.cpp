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

}  // namespace
