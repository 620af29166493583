/*
 * Runs levelgen into temporary folders and checks its exit codes and the files it leaves behind.
 * The first test compares a fresh output with the committed content in both directions: what the
 * tool writes must be committed byte for byte, and committed templates and level scenes must be
 * among what it writes. The others cover bad command lines and an output folder that already holds
 * files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Regeneration.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunTool;

std::string Read(const fs::path& path) {
    // Binary mode keeps line endings as they are on disk, so the comparison is byte for byte on
    // each platform.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every regular file below `root`, as paths relative to it.
std::set<std::string> Files(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) out.insert(fs::relative(entry.path(), root).generic_string());
    return out;
}

// The committed level scenes, scene list and templates are exactly what the generator writes:
// edit the generator and rerun `levelgen --out content`, never the files.
TEST(RegenerationTest, CommittedContentIsWhatTheGeneratorWrites) {
    testing_support::TempDir dir;
    ASSERT_EQ(RunTool({LEVELGEN_BINARY, "--out", dir.path().string()}), 0);
    const fs::path committed = ICONRUSH_SOURCE_CONTENT;
    const std::set<std::string> written = Files(dir.path());
    // With no output the loop below would pass without comparing anything.
    ASSERT_FALSE(written.empty());
    for (const std::string& file : written) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(fs::exists(committed / file)) << "not committed; run: levelgen --out content";
        // Comparing inside EXPECT_TRUE keeps both whole files out of the failure message.
        EXPECT_TRUE(Read(committed / file) == Read(dir.path() / file)) << "differs; run: levelgen --out content";
    }
    // Nothing left over that the generator no longer writes.
    for (const std::string& file : Files(committed / "templates"))
        EXPECT_EQ(written.count("templates/" + file), 1u) << "templates/" << file << " is not generated any more";
    for (const std::string& file : Files(committed / "scenes")) {
        // rfind from position 0 can match only at the start: level3.json is checked, main.json is
        // passed over.
        if (file.rfind("level", 0) == 0) {
            EXPECT_EQ(written.count("scenes/" + file), 1u) << file;
        }
    }
}

TEST(RegenerationTest, UsageErrors) {
    EXPECT_EQ(RunTool({LEVELGEN_BINARY}), 2);
    EXPECT_EQ(RunTool({LEVELGEN_BINARY, "--bogus"}), 2);
    EXPECT_EQ(RunTool({LEVELGEN_BINARY, "--out"}), 2);
}

TEST(RegenerationTest, StaleGeneratedFilesAreRemovedOthersKept) {
    testing_support::TempDir dir;
    fs::create_directories(dir.path() / "templates" / "Old");
    fs::create_directories(dir.path() / "scenes");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool runs.
    std::ofstream(dir.path() / "templates" / "Old" / "Gone.json") << "{}";
    std::ofstream(dir.path() / "scenes" / "level99.json") << "{}";
    std::ofstream(dir.path() / "scenes" / "main.json") << "{\"objects\": []}";
    ASSERT_EQ(RunTool({LEVELGEN_BINARY, "--out", dir.path().string()}), 0);
    EXPECT_FALSE(fs::exists(dir.path() / "templates" / "Old" / "Gone.json"));
    EXPECT_FALSE(fs::exists(dir.path() / "scenes" / "level99.json"));
    EXPECT_EQ(Read(dir.path() / "scenes" / "main.json"), "{\"objects\": []}");  // the game controller's, not ours
    EXPECT_TRUE(fs::exists(dir.path() / "scenes" / "level1.json"));
}

}  // namespace
