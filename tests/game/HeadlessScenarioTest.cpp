// The headless runner plays the spine: a fresh data folder starts on scene 4, reaches the lobby
// and, with --autoplay, the race; on the shipped content, and on it with the spine's hand-made
// test level at scene 4 (so the spine is checked apart from the generated levels).

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::vector<nlohmann::json> events;
};

class HeadlessScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        content = dir.path() / "content";
        fs::copy(ICONRUSH_SOURCE_CONTENT, content, fs::copy_options::recursive);
        fs::copy_file(fs::path(SPINE_FIXTURES) / "level_test.json", content / "scenes" / "level_test.json");
        fs::create_directories(content / "templates");
        for (const auto& entry : fs::directory_iterator(fs::path(SPINE_FIXTURES) / "templates")) {
            const fs::path target = content / "templates" / entry.path().filename();
            if (!fs::exists(target)) fs::copy_file(entry.path(), target);
        }
        nlohmann::json list = nlohmann::json::parse(Slurp(content / "scenes.json"));
        ASSERT_GE(list.size(), 5u);
        list[4] = "scenes/level_test.json";
        std::ofstream(content / "scenes.json") << list.dump(2);
    }

    // The built iconrush on the prepared content, its saved data in a fresh folder under the test's.
    Outcome Start(std::vector<std::string> args) {
        std::vector<std::string> envStrings;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("ICONRUSH_CONTENT=", 0) == 0 || entry.rfind("XDG_DATA_HOME=", 0) == 0 ||
                entry.rfind("HOME=", 0) == 0)
                continue;
            envStrings.push_back(entry);
        }
        envStrings.push_back("HOME=" + (dir.path() / "home").string());
        envStrings.push_back("XDG_DATA_HOME=" + (dir.path() / "xdg").string());
        envStrings.push_back("ICONRUSH_CONTENT=" + content.string());
        std::vector<std::string> argStrings{ICONRUSH_BINARY, "--data-dir", (dir.path() / "data").string()};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<char*> argv, envp;
        for (auto& a : argStrings) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : envStrings) envp.push_back(e.data());
        envp.push_back(nullptr);

        const fs::path outFile = dir.path() / "stdout.txt";
        const fs::path errFile = dir.path() / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        Outcome run;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            run.err = std::string("spawn failed: ") + std::strerror(spawned);
            return run;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.out = Slurp(outFile);
        run.err = Slurp(errFile);
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) run.events.push_back(nlohmann::json::parse(line));
        return run;
    }

    // Index of the first event after `from` with that name (and state, when given); -1 if none.
    static int Find(const Outcome& run, const std::string& event, const std::string& state = "", int from = 0) {
        for (int i = from; i < static_cast<int>(run.events.size()); ++i) {
            const auto& e = run.events[static_cast<std::size_t>(i)];
            if (e.value("event", "") == event && (state.empty() || e.value("state", "") == state)) return i;
        }
        return -1;
    }

    testing_support::TempDir dir;
    fs::path content;
};

TEST_F(HeadlessScenarioTest, FreshDataFolderReachesTheLobbyThenTheRaceOnSceneFour) {
    const Outcome run = Start({"--headless", "--autoplay", "--events", "--frames", "120"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const int load = Find(run, "level_load");
    ASSERT_GE(load, 0) << run.out;
    EXPECT_EQ(run.events[static_cast<std::size_t>(load)]["scene"], 4);
    EXPECT_EQ(run.events[static_cast<std::size_t>(load)]["displayLevel"], 1);
    const int loaded = Find(run, "scene_loaded", "", load);
    ASSERT_GE(loaded, 0) << run.out;
    EXPECT_EQ(run.events[static_cast<std::size_t>(loaded)]["index"], 4);
    const int lobby = Find(run, "game_state", "LOBBY", loaded);
    ASSERT_GE(lobby, 0) << run.out;
    const int race = Find(run, "game_state", "IN_GAME", lobby);
    ASSERT_GE(race, 0) << run.out;
    // The scripted player looks at the lobby for a moment before it taps play.
    EXPECT_GT(run.events[static_cast<std::size_t>(race)]["frame"].get<int>(),
              run.events[static_cast<std::size_t>(lobby)]["frame"].get<int>());
    EXPECT_EQ(Find(run, "level_result"), -1);
    EXPECT_EQ(run.events.back()["event"], "run_end");
    EXPECT_TRUE(fs::exists(dir.path() / "data" / "prefs.db"));
    EXPECT_FALSE(fs::exists(dir.path() / "xdg"));
}

TEST_F(HeadlessScenarioTest, TheShippedContentReachesTheRaceOnSceneFour) {
    content = ICONRUSH_SOURCE_CONTENT;
    const Outcome run = Start({"--headless", "--autoplay", "--events", "--frames", "120"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const int load = Find(run, "level_load");
    ASSERT_GE(load, 0) << run.out;
    EXPECT_EQ(run.events[static_cast<std::size_t>(load)]["scene"], 4);
    const int lobby = Find(run, "game_state", "LOBBY", load);
    ASSERT_GE(lobby, 0) << run.out;
    EXPECT_GE(Find(run, "game_state", "IN_GAME", lobby), 0) << run.out;
}

TEST_F(HeadlessScenarioTest, WithoutAutoplayTheGameWaitsInTheLobby) {
    const Outcome run = Start({"--headless", "--events", "--frames", "120"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const int lobby = Find(run, "game_state", "LOBBY");
    ASSERT_GE(lobby, 0) << run.out;
    EXPECT_EQ(Find(run, "game_state", "IN_GAME"), -1);
}

TEST_F(HeadlessScenarioTest, TheSameSeedPlaysTheSameRun) {
    const Outcome first = Start({"--headless", "--autoplay", "--events", "--frames", "90", "--seed", "5"});
    fs::remove_all(dir.path() / "data");
    const Outcome second = Start({"--headless", "--autoplay", "--events", "--frames", "90", "--seed", "5"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
}

}  // namespace
