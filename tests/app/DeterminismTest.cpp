#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "tests/support/ProcessRun.h"
#include "tests/support/TestSupport.h"

// A run is a pure function of its seed and input: three levels with autoplay and fixed seeds
// give the same event stream byte for byte, twice in this process (nothing a run leaves behind
// changes the next) and in two processes. Each run starts on a fresh save.
namespace {

std::vector<std::string> SoakArgs(const std::filesystem::path& dataDir) {
    return {"--headless", "--soak", "3", "--frames", "150", "--seed", "21", "--events", "--data-dir", dataDir.string()};
}

TEST(DeterminismTest, ThreeLevelsGiveTheSameEventsInOneProcessAndInTwo) {
    testing_support::TempDir home;
    std::vector<std::string> streams;
    for (const char* name : {"in-1", "in-2"}) {
        std::ostringstream out, err;
        ASSERT_EQ(GameApp::Main(SoakArgs(home.path() / name), out, err), GameApp::kExitOk) << err.str();
        streams.push_back(out.str());
    }
    for (const char* name : {"out-1", "out-2"}) {
        const auto run = testing_support::ProcessRun::Start(ICONRUSH_BINARY, home.path(), SoakArgs(home.path() / name));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        streams.push_back(run.out);
    }
    ASSERT_NE(streams[0].find("\"event\":\"level_load\""), std::string::npos) << streams[0];
    EXPECT_EQ(streams[1], streams[0]) << "the second run in one process";
    EXPECT_EQ(streams[2], streams[0]) << "a run in a process of its own";
    EXPECT_EQ(streams[3], streams[2]) << "two processes";
}

}  // namespace
