// The headless runner plays the spine: a fresh data folder starts on scene 4, reaches the lobby
// and, with --autoplay, the race; on the shipped content, and on it with the spine's hand-made
// test level at scene 4 (so the spine is checked apart from the generated levels).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ProcessRun.h"
#include "tests/support/TestSupport.h"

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
        std::vector<std::string> argStrings{"--data-dir", (dir.path() / "data").string()};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        const auto process = testing_support::ProcessRun::Start(ICONRUSH_BINARY, dir.path(), argStrings,
                                                                 {"ICONRUSH_CONTENT=" + content.string()});
        return Outcome{process.exitCode, process.out, process.err, testing_support::EventLines(process.out)};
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

// The shipped content with its first level (scene 4, where a fresh data folder starts) broken.
class BrokenLevelTest : public HeadlessScenarioTest {
protected:
    // Also run again by each case, for a fresh copy and a fresh data folder.
    void SetUp() override {
        content = dir.path() / "content";
        fs::remove_all(content);
        fs::remove_all(dir.path() / "data");
        fs::copy(ICONRUSH_SOURCE_CONTENT, content, fs::copy_options::recursive);
    }

    fs::path Level() const { return content / "scenes" / "level1.json"; }

    // Changes the first component of `type` in the level.
    void EditComponent(const std::string& type, const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json level = nlohmann::json::parse(Slurp(Level()));
        for (auto& object : level["objects"]) {
            if (!object.contains("components")) continue;
            for (auto& component : object["components"]) {
                if (component.value("type", "") != type) continue;
                edit(component);
                std::ofstream(Level(), std::ios::trunc) << level.dump();
                return;
            }
        }
        FAIL() << "no " << type << " in " << Level();
    }
};

// Whatever the log switch says, a level that cannot be played stops the run at once with the
// loader's message and exit code 1, instead of leaving the game on its loading screen.
TEST_F(BrokenLevelTest, ALevelThatDoesNotLoadStopsTheRunWithTheLoadersMessage) {
    using Json = nlohmann::json;
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        std::string inMessage;
        bool namesTheLevel;  // the loader's message, with the file and the scene-list entry
    };
    const Case cases[] = {
        {"a field of the wrong type",
         [this] { EditComponent("LevelManager", [](Json& c) { c["number_player"] = "three"; }); },
         "field 'components[0].number_player'", true},
        {"a truncated file",
         [this] {
             const std::string text = Slurp(Level());
             std::ofstream(Level(), std::ios::trunc) << text.substr(0, text.size() / 2);
         },
         "", true},
        {"an empty spawn list",
         [this] { EditComponent("LevelManager", [](Json& c) { c["position_Spawn"] = Json::array(); }); },
         "position_Spawn': needs one entry per stage", true},
        {"a thousand racers",
         [this] { EditComponent("LevelManager", [](Json& c) { c["number_player"] = 1000; }); },
         "number_player': must be 2 to 12, not 1000", true},
        {"a million icons",
         [this] { EditComponent("MapControll", [](Json& c) { c["Number_Icon_In_Gruond"] = 1000000; }); },
         "Number_Icon_In_Gruond': must be 0 to 256, not 1000000", true},
        {"no level scene at all",
         [this] { std::ofstream(content / "scenes.json", std::ios::trunc) << R"(["scenes/main.json"])"; },
         "there are no level scenes", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.breakIt();
        // Far more frames than it takes: the run ends at the failure.
        const Outcome run = Start({"--headless", "--events", "--frames", "100000"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err.rfind("iconrush: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.inMessage), std::string::npos) << run.err;
        if (c.namesTheLevel) {
            EXPECT_NE(run.err.find("scene 4 (scenes/level1.json) did not load: " + Level().string()), std::string::npos)
                << run.err;
        }
        ASSERT_FALSE(run.events.empty());
        EXPECT_NE(run.events.back()["event"], "run_end");
        EXPECT_LT(run.events.back()["frame"].get<int>(), 10);
        EXPECT_EQ(Find(run, "game_state", "LOBBY"), -1);
    }
}

}  // namespace
