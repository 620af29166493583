#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TestSupport.h"

extern char** environ;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the built iconrush with `args`. The environment is the test's own with the per-user data
// folder moved into `home` (so nothing can reach the real one) and ICONRUSH_CONTENT removed,
// unless `env` sets it.
Outcome RunIconrush(const testing_support::TempDir& home, const std::vector<std::string>& args,
            const std::vector<std::string>& env = {}) {
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("ICONRUSH_CONTENT=", 0) == 0 || entry.rfind("XDG_DATA_HOME=", 0) == 0 ||
            entry.rfind("HOME=", 0) == 0)
            continue;
        envStrings.push_back(entry);
    }
    envStrings.push_back("HOME=" + (home.path() / "home").string());
    envStrings.push_back("XDG_DATA_HOME=" + (home.path() / "xdg").string());
    for (const auto& e : env) envStrings.push_back(e);

    std::vector<std::string> argStrings{ICONRUSH_BINARY};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    const auto outFile = home.path() / "stdout.txt";
    const auto errFile = home.path() / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Outcome outcome;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        outcome.err = std::string("spawn failed: ") + std::strerror(spawned);
        return outcome;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.out = Slurp(outFile);
    outcome.err = Slurp(errFile);
    return outcome;
}

class IconrushProcessTest : public ::testing::Test {
protected:
    std::string DataDir() const { return (home.path() / "data").string(); }
    testing_support::TempDir home;
};

TEST_F(IconrushProcessTest, HeadlessRunOfSixHundredFramesExitsZero) {
    const Outcome run = RunIconrush(home, {"--headless", "--frames", "600", "--seed", "1", "--data-dir", DataDir()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(std::filesystem::exists(home.path() / "data" / "prefs.db"));
    EXPECT_FALSE(std::filesystem::exists(home.path() / "xdg"));
}

TEST_F(IconrushProcessTest, HelpListsEveryFlag) {
    const Outcome run = RunIconrush(home, {"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* flag : {"--headless", "--frames", "--seed", "--data-dir", "--autoplay", "--events", "--screenshot",
                             "--verbose", "--help"})
        EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
    EXPECT_FALSE(std::filesystem::exists(home.path() / "xdg"));
}

TEST_F(IconrushProcessTest, BadCommandLinesExitTwoWithUsage) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--headless", "--frames", "many"}, {"--seed"}}) {
        const Outcome run = RunIconrush(home, args);
        EXPECT_EQ(run.exitCode, 2) << args[0];
        EXPECT_NE(run.err.find("Usage: iconrush"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(home.path() / "xdg"));
}

TEST_F(IconrushProcessTest, EventsAreJsonLines) {
    const Outcome run = RunIconrush(home, {"--headless", "--frames", "5", "--events", "--data-dir", DataDir()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
    // The first scene's load opens the stream and the end of the run closes it; the game's own
    // events (README, "Game events") come in between.
    ASSERT_GE(events.size(), 2u) << run.out;
    EXPECT_EQ(events.front()["event"], "scene_loaded");
    EXPECT_EQ(events.front()["index"], 0);
    EXPECT_EQ(events.front()["file"], "scenes/main.json");
    EXPECT_EQ(events.back()["event"], "run_end");
    EXPECT_EQ(events.back()["frames"], 5);
    EXPECT_EQ(events.back()["frame"], 5);
}

TEST_F(IconrushProcessTest, WithoutHeadlessRunsHeadlessAndSaysSo) {
    const Outcome run = RunIconrush(home, {"--frames", "3", "--data-dir", DataDir()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("running the headless runner"), std::string::npos) << run.err;
}

TEST_F(IconrushProcessTest, DefaultDataFolderIsThePerUserOne) {
    const Outcome run = RunIconrush(home, {"--headless", "--frames", "2"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(home.path() / "xdg" / "iconrush" / "prefs.db"));
}

TEST_F(IconrushProcessTest, UnusableDataFolderStopsWithCodeOne) {
    const auto blocker = home.path() / "not-a-folder";
    std::ofstream(blocker) << "a file where the data folder should be";
    const Outcome run = RunIconrush(home, {"--headless", "--frames", "2", "--data-dir", blocker.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("iconrush: cannot open the saved data in " + blocker.string()), std::string::npos) << run.err;
}

TEST_F(IconrushProcessTest, BrokenFirstSceneStopsWithCodeOneAndTheError) {
    const auto content = home.path() / "content";
    std::filesystem::create_directories(content / "scenes");
    std::ofstream(content / "scenes.json") << R"(["scenes/main.json"])";
    std::ofstream(content / "scenes" / "main.json")
        << R"({"objects": [{"id": "main"}, {"id": "cam", "parent": "main", "components": [{"type": "NoSuchType"}]}]})";
    const Outcome run =
        RunIconrush(home, {"--headless", "--data-dir", DataDir()}, {"ICONRUSH_CONTENT=" + content.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find((content / "scenes" / "main.json").string() +
                           ": object 'cam', field 'components[0].type': unknown component type 'NoSuchType'"),
              std::string::npos)
        << run.err;
}

TEST_F(IconrushProcessTest, ContentVariableMustNameAContentFolder) {
    const Outcome run = RunIconrush(home, {"--headless", "--data-dir", DataDir()}, {"ICONRUSH_CONTENT=" + home.path().string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("is not a content folder"), std::string::npos) << run.err;
}

}  // namespace
