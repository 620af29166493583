/*
 * Runs the built game as a separate process and judges it from outside: by its exit code, its two
 * output streams and the files it leaves. A run gets its per-user folders under the fixture's
 * temporary home, and since GoogleTest builds a new fixture for each test, no test sees the saved
 * data of another. Tests pass DataDir() to choose the data folder themselves, or leave it out to
 * see the default under xdg. The last test also forks a long-running game by hand, because it
 * needs two of them alive at once.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ProcessRun.h"
#include "tests/support/TestSupport.h"

namespace {

using Outcome = testing_support::ProcessRun;

// The built iconrush with `args`, its per-user folders under `home`.
Outcome RunIconrush(const testing_support::TempDir& home, const std::vector<std::string>& args,
                    const std::vector<std::string>& env = {}) {
    return testing_support::ProcessRun::Start(ICONRUSH_BINARY, home.path(), args, env);
}

class IconrushProcessTest : public ::testing::Test {
protected:
    // Lies beside xdg, not inside it, so a test can tell the folder named by --data-dir from the
    // default per-user one.
    std::string DataDir() const { return (home.path() / "data").string(); }
    testing_support::TempDir home;
};

TEST_F(IconrushProcessTest, HeadlessRunOfSixHundredFramesExitsZero) {
    const Outcome run = RunIconrush(home, {"--headless", "--frames", "600", "--seed", "1", "--data-dir", DataDir()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // An empty error stream is part of the check: a run that exits 0 but prints a warning fails
    // here.
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(std::filesystem::exists(home.path() / "data" / "prefs.db"));
    // With --data-dir given, the per-user folder must not even be created.
    EXPECT_FALSE(std::filesystem::exists(home.path() / "xdg"));
}

TEST_F(IconrushProcessTest, HelpListsEveryFlag) {
    const Outcome run = RunIconrush(home, {"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* flag : {"--headless", "--frames", "--seed", "--data-dir", "--store-dir", "--autoplay", "--soak",
                             "--events", "--screenshot", "--stats", "--verbose", "--list-widgets", "--help"})
        EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
    EXPECT_FALSE(std::filesystem::exists(home.path() / "xdg"));
}

// The keys and each screen's buttons, read from the shipped scenes, with the saved data (the
// per-user folder here) left alone.
TEST_F(IconrushProcessTest, ListWidgetsPrintsTheKeysAndEveryScreensButtons) {
    const Outcome run = RunIconrush(home, {"--list-widgets"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The first text ends in a newline, so nothing may follow it on its line; the other two leave
    // the rest of the line open.
    for (const char* line : {"  arrows or W A S D    steer\n", "  Enter or Space       press", "  Esc                  back"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line;
    struct Case {
        const char* screen;
        const char* button;
    } cases[] = {{"UiMainLobby", "BtnPlay"}, {"UiMainLobby", "btnLuckySpin"}, {"ShopCharacter", "Panel/TabHats"},
                 {"ShopCharacter", "Panel/btnClose"}, {"LuckyWheel", "Panel/btnFreeSpin"}, {"UiWin", "Panel/btnCollectGold"},
                 {"TapControll", "BtnTap"}};
    for (const Case& c : cases) {
        // The newlines on both sides make this match a whole unindented line, so a longer name
        // that merely contains the screen's name does not count.
        const std::size_t screen = run.out.find("\n" + std::string(c.screen) + "\n");
        ASSERT_NE(screen, std::string::npos) << c.screen;
        // The button is listed before the next screen's heading.
        const std::size_t button = run.out.find("\n  " + std::string(c.button) + "\n", screen);
        ASSERT_NE(button, std::string::npos) << c.screen << " " << c.button;
        // Starts after the newline before the heading and ends with the newline before the button.
        // With screen at 10 and button at 40 it takes the 30 characters 11 to 40, so the first
        // line read below is the heading itself.
        const std::string between = run.out.substr(screen + 1, button - screen);
        bool anotherScreen = false;
        std::istringstream lines(between);
        std::string line;
        // Dropped because it is unindented too and would be counted as another screen. After it, a
        // non-empty line that does not start with a space is a heading, which means the button
        // belongs to a later screen.
        std::getline(lines, line);  // the screen's own heading
        while (std::getline(lines, line)) anotherScreen = anotherScreen || (!line.empty() && line[0] != ' ');
        EXPECT_FALSE(anotherScreen) << c.button << " is not under " << c.screen;
    }
    EXPECT_FALSE(std::filesystem::exists(home.path() / "xdg"));
}

TEST_F(IconrushProcessTest, BadCommandLinesExitTwoWithUsage) {
    // One way to go wrong per list: an unknown flag, a value that is no number, a missing value, a
    // flag standing where a value belongs, and a screenshot asked of a headless run. No list is
    // empty, so args[0] below is valid.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--bogus"},
             {"--headless", "--frames", "many"},
             {"--seed"},
             {"--data-dir", "--headless"},  // a forgotten value: no folder named --headless is made
             {"--headless", "--screenshot", "shot.png"}}) {
        const Outcome run = RunIconrush(home, args);
        EXPECT_EQ(run.exitCode, 2) << args[0];
        EXPECT_NE(run.err.find("Usage: iconrush"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(home.path() / "xdg"));
    // Relative names are looked up in the test's own working directory, not under home.
    EXPECT_FALSE(std::filesystem::exists("--headless"));
    EXPECT_FALSE(std::filesystem::exists("shot.png"));
}

TEST_F(IconrushProcessTest, EventsAreJsonLines) {
    const Outcome run = RunIconrush(home, {"--headless", "--frames", "5", "--events", "--data-dir", DataDir()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<nlohmann::json> events = testing_support::EventLines(run.out);
    // The first scene's load opens the stream and the end of the run closes it; the game's own
    // events (README, "Game events") come in between.
    ASSERT_GE(events.size(), 2u) << run.out;
    EXPECT_EQ(events.front()["event"], "scene_loaded");
    EXPECT_EQ(events.front()["index"], 0);
    EXPECT_EQ(events.front()["file"], "scenes/main.json");
    EXPECT_EQ(events.back()["event"], "run_end");
    // The closing event gives the run's length in frames and, like other events, the frame it
    // belongs to; after --frames 5 both are 5.
    EXPECT_EQ(events.back()["frames"], 5);
    EXPECT_EQ(events.back()["frame"], 5);
}

// Events that cannot be written are no clean run: a full disk or a closed standard output
// stops the game with exit code 1 and says so.
TEST_F(IconrushProcessTest, UnwritableEventStreamFailsTheRun) {
    // On Linux /dev/full opens normally but fails each write with "no space left", which stands in
    // for a full disk.
    for (const std::string target : {"/dev/full", ""}) {
        const Outcome run = testing_support::ProcessRun::Start(
            ICONRUSH_BINARY, home.path(), {"--headless", "--frames", "30", "--events", "--data-dir", DataDir()}, {}, target);
        EXPECT_EQ(run.exitCode, 1) << target << ": " << run.err;
        EXPECT_NE(run.err.find("iconrush: cannot write the event stream (--events)"), std::string::npos)
            << target << ": " << run.err;
    }
    // Without --events nothing is written, so nothing can fail.
    const Outcome quiet = testing_support::ProcessRun::Start(ICONRUSH_BINARY, home.path(),
                                                             {"--headless", "--frames", "30", "--data-dir", DataDir()}, {}, "");
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
}

TEST_F(IconrushProcessTest, DefaultDataFolderIsThePerUserOne) {
    // No --data-dir here, so the game has to find the folder by itself.
    const Outcome run = RunIconrush(home, {"--headless", "--frames", "2"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(home.path() / "xdg" / "iconrush" / "prefs.db"));
}

TEST_F(IconrushProcessTest, UnusableDataFolderStopsWithCodeOne) {
    const auto blocker = home.path() / "not-a-folder";
    // The temporary stream is closed at the end of this statement, so the file is on disk before
    // the game starts.
    std::ofstream(blocker) << "a file where the data folder should be";
    const Outcome run = RunIconrush(home, {"--headless", "--frames", "2", "--data-dir", blocker.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("iconrush: cannot open the saved data in " + blocker.string()), std::string::npos) << run.err;
}

TEST_F(IconrushProcessTest, BrokenFirstSceneStopsWithCodeOneAndTheError) {
    const auto content = home.path() / "content";
    std::filesystem::create_directories(content / "scenes");
    // The smallest content folder that gets as far as loading a scene: a list with one entry, and
    // a scene whose only component has an unregistered type.
    std::ofstream(content / "scenes.json") << R"(["scenes/main.json"])";
    std::ofstream(content / "scenes" / "main.json")
        << R"({"objects": [{"id": "main"}, {"id": "cam", "parent": "main", "components": [{"type": "NoSuchType"}]}]})";
    const Outcome run =
        RunIconrush(home, {"--headless", "--data-dir", DataDir()}, {"ICONRUSH_CONTENT=" + content.string()});
    EXPECT_EQ(run.exitCode, 1);
    // The message has to lead to the mistake: the file's full path, the object's id and the path
    // of the field, with the component's index counted from 0.
    EXPECT_NE(run.err.find((content / "scenes" / "main.json").string() +
                           ": object 'cam', field 'components[0].type': unknown component type 'NoSuchType'"),
              std::string::npos)
        << run.err;
}

TEST_F(IconrushProcessTest, ContentVariableMustNameAContentFolder) {
    // The home folder exists but the test puts no content in it, so an existing path alone must
    // not be enough.
    const Outcome run = RunIconrush(home, {"--headless", "--data-dir", DataDir()}, {"ICONRUSH_CONTENT=" + home.path().string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("is not a content folder"), std::string::npos) << run.err;
}

// Two games on one data folder would each write back their own copy of the saved data: the
// second one is refused while the first runs, and starts once it has gone.
TEST_F(IconrushProcessTest, ASecondGameOnTheSameDataFolderSaysSoAndExitsOne) {
    // Runs to its end before the fork. The wait below takes prefs.db-wal as the sign that the
    // child has the data open, so it depends on this run leaving no such file behind.
    const Outcome first = RunIconrush(home, {"--headless", "--frames", "2", "--data-dir", DataDir()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const pid_t running = fork();
    ASSERT_GE(running, 0);
    // The child must never return into GoogleTest, or it would go on running tests as a second
    // copy of the process. Its output goes to a file, stderr in append mode so that opening it
    // does not cut off what stdout wrote. If execl fails, _exit ends the child without running
    // destructors or exit handlers that belong to the parent.
    if (running == 0) {
        const std::string data = DataDir();
        const std::string out = (home.path() / "running.out").string();
        freopen(out.c_str(), "w", stdout);
        freopen(out.c_str(), "a", stderr);
        // The frame count only has to outlast the second run; the kill below is what ends this
        // game.
        execl(ICONRUSH_BINARY, ICONRUSH_BINARY, "--headless", "--frames", "100000000", "--data-dir", data.c_str(), nullptr);
        _exit(127);
    }
    // Until the first game holds its lock: it opens the saved data (whose log appears) only then.
    const std::filesystem::path log = home.path() / "data" / "prefs.db-wal";
    bool held = false;
    // Polls every 10 ms, at most 1000 times, so it gives up after about 10 s.
    for (int i = 0; i < 1000 && !held; ++i) {
        held = std::filesystem::exists(log);
        if (!held) usleep(10000);
    }
    // EXPECT and not ASSERT: an early return here would skip the kill and leave the child running.
    EXPECT_TRUE(held) << "the first game never locked its data folder";
    const Outcome second = RunIconrush(home, {"--headless", "--frames", "2", "--data-dir", DataDir()});
    // SIGKILL cannot be caught, so the game gets no chance to tidy up. waitpid then makes sure the
    // process is really gone before the last run tries the same folder.
    kill(running, SIGKILL);
    waitpid(running, nullptr, 0);
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("iconrush: the game is already running with the saved data in " + DataDir()), std::string::npos)
        << second.err;

    // Killed, the first game held nothing more.
    const Outcome after = RunIconrush(home, {"--headless", "--frames", "2", "--data-dir", DataDir()});
    EXPECT_EQ(after.exitCode, 0) << after.err;
}

}  // namespace
