/*
 * Covers the way from a content folder to running scenes: finding the folder, reading scenes.json,
 * and building the scene at a given place in that list. SceneList::Load checks the list and that
 * its files exist, while a scene's own content is read only when the loader made from the list is
 * called with its index. The first fixture writes small content folders into a temporary directory
 * and loads them through the scene manager. The second checks the order in which ContentLocator
 * tries an environment variable, folders beside the executable and a built-in folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/ContentLocator.h"
#include "engine/content/SceneList.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Engine.h"
#include "tests/engine/content/ContentProbes.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace content_test;

namespace {

class SceneListTest : public ::testing::Test {
protected:
    SceneListTest() {
        Probe::ResetCounters();
        RegisterProbes(registry);
    }
    // Creates the folders on the way and replaces a file that already exists, which the bad-list
    // cases use to rewrite scenes.json. The stream is a temporary, so the file is flushed and
    // closed before the next statement reads it.
    void Write(const std::string& relative, const std::string& text) {
        const auto path = dir.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // bad.json is valid JSON with a wrong type for speed. The list still loads with it, and the
    // fault appears only when scene 2 is requested.
    void WriteScenes() {
        Write("scenes/main.json", R"({"objects": [{"id": "main", "name": "Main", "components": [{"type": "Probe"}]}]})");
        Write("scenes/one.json", R"({"objects": [{"id": "one", "template": "Coin"}]})");
        Write("scenes/bad.json", R"({"objects": [{"id": "x", "components": [{"type": "Probe", "speed": true}]}]})");
        Write("scenes.json", R"(["scenes/main.json", "scenes/one.json", "scenes/bad.json"])");
    }

    ComponentRegistry registry;
    testing_support::TempDir dir;
    Engine engine;
};

TEST_F(SceneListTest, IndexIsPlaceInList) {
    WriteScenes();
    SceneList list;
    ContentError error;
    ASSERT_TRUE(SceneList::Load(dir.path(), list, error)) << error.ToString();
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.entry(1), "scenes/one.json");
    EXPECT_EQ(list.PathOf(2), dir.path() / "scenes/bad.json");
    // Indices outside the list give an empty entry or path instead of failing; with three scenes,
    // 3 is the first one past the end.
    EXPECT_EQ(list.entry(3), "");
    EXPECT_EQ(list.PathOf(-1), std::filesystem::path());
}

TEST_F(SceneListTest, RefusesBadLists) {
    // Makes the first entry of several cases valid, so that the fault has to be found at "[1]".
    Write("scenes/a.json", R"({"objects": []})");
    struct Case {
        const char* text;
        const char* field;
        const char* fragment;
    };
    // Entries must stay below the content folder, so an absolute path is refused, and so is
    // "scenes/../../outside.json", whose first ".." returns to the folder and whose second leaves
    // it. Faults of the list as a whole have a blank field.
    const Case cases[] = {
        {R"({"scenes": []})", "", "expected an array"},
        {"[]", "", "empty"},
        {R"(["scenes/a.json", 3])", "[1]", "expected the path"},
        {R"(["scenes/a.json", ""])", "[1]", "expected the path"},
        {R"(["/etc/passwd"])", "[0]", "inside the content folder"},
        {R"(["scenes/../../outside.json"])", "[0]", "inside the content folder"},
        {R"(["scenes/a.json", "scenes/missing.json"])", "[1]", "no scene file 'scenes/missing.json'"},
        {R"(["scenes/a.json",])", "", "invalid JSON"},
    };
    for (const Case& c : cases) {
        Write("scenes.json", c.text);
        SceneList list;
        ContentError error;
        EXPECT_FALSE(SceneList::Load(dir.path(), list, error)) << c.text;
        EXPECT_EQ(error.file, (dir.path() / "scenes.json").string());
        EXPECT_EQ(error.field, c.field) << c.text;
        EXPECT_NE(error.message.find(c.fragment), std::string::npos) << error.ToString();
        // A good first entry isn't kept when a later one fails: the list is taken whole or not at
        // all.
        EXPECT_EQ(list.count(), 0);
    }
    ContentError error;
    SceneList list;
    EXPECT_FALSE(SceneList::Load(dir.path() / "nowhere", list, error));
    EXPECT_EQ(error.message, "no such file");
}

TEST_F(SceneListTest, LoaderBuildsScenesByIndexWithTemplates) {
    WriteScenes();
    // The loader made below is given this library's address, so the library must outlive every
    // load, and "Coin" must be in it before scene 1 is built.
    TemplateLibrary templates(registry);
    ContentError error;
    ASSERT_TRUE(templates.Load(
        "Coin", ContentDocument{"coin.json", R"({"objects": [{"id": "c", "name": "Coin", "components": [{"type": "Probe"}]}]})"},
        error));
    SceneList list;
    ASSERT_TRUE(SceneList::Load(dir.path(), list, error));
    engine.scenes().SetLoader(list.MakeLoader(registry, &templates));

    engine.scenes().LoadScene(0);
    engine.scenes().LoadScene(1);
    // Both requests are handled within this one step, and the probes wake and start in it as well.
    engine.Step(1.0f / 60.0f);
    ASSERT_NE(engine.scenes().GetSceneByBuildIndex(0), nullptr);
    ASSERT_NE(engine.scenes().GetSceneByBuildIndex(1), nullptr);
    EXPECT_NE(engine.Find("Main"), nullptr);
    // The object's id in the scene is "one"; the name it is found by comes from the template.
    EXPECT_NE(engine.Find("Coin"), nullptr);
    EXPECT_EQ(Probe::awakes, 2);
    EXPECT_EQ(Probe::starts, 2);

    // A bad scene beside them changes nothing; an index past the end is refused.
    testing_support::LogCapture log;
    engine.scenes().LoadScene(2);
    EXPECT_FALSE(engine.scenes().ProcessRequests());
    engine.scenes().LoadScene(7);
    EXPECT_FALSE(engine.scenes().ProcessRequests());
    EXPECT_TRUE(log.ContainsText("scene 7 is not in the scene list (3 scenes)"));
    EXPECT_TRUE(log.ContainsText("object 'x', field 'components[0].speed'"));
    EXPECT_EQ(engine.scenes().GetSceneByBuildIndex(2), nullptr);
    // Still the two probes from before: neither refused load woke anything or disturbed the scenes
    // already running.
    EXPECT_EQ(Probe::awakes, 2);
    EXPECT_EQ(engine.FindObjectsOfType<Probe>(true).size(), 2u);
}

TEST_F(SceneListTest, ALoadReportsItsProgressAsItGoes) {
    std::string objects;
    // A hundred objects with the ids o0 to o99, enough for the progress to be reported in many
    // steps. The comma goes before every object except the first.
    for (int i = 0; i < 100; ++i)
        objects += std::string(i ? "," : "") + R"({"id": "o)" + std::to_string(i) + R"(", "components": [{"type": "Probe"}]})";
    Write("scenes/main.json", R"({"objects": [)" + objects + "]}");
    Write("scenes.json", R"(["scenes/main.json"])");
    SceneList list;
    ContentError error;
    ASSERT_TRUE(SceneList::Load(dir.path(), list, error));
    engine.scenes().SetLoader(list.MakeLoader(registry));
    std::vector<float> shares;
    // Keeps every reported share in order; the vector is captured by reference and has to outlast
    // the load.
    engine.scenes().loadProgress = [&](float share) { shares.push_back(share); };
    engine.scenes().LoadScene(0);
    ASSERT_TRUE(engine.scenes().ProcessRequests());
    ASSERT_GT(shares.size(), 20u);  // the checking, the building and the waking, in steps
    EXPECT_EQ(shares.front(), 0.0f);
    EXPECT_EQ(shares.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    // More than ten reports must fall strictly between 0.2 and 0.8, so a loader that jumps from
    // the start to the end fails even though its shares are sorted.
    EXPECT_GT(std::count_if(shares.begin(), shares.end(), [](float s) { return s > 0.2f && s < 0.8f; }), 10);
}

TEST_F(SceneListTest, LoaderFromUnreadableListRefusesEveryScene) {
    // This form takes the folder and returns a loader even if the list can't be read. No
    // scenes.json was written here, so the reason turns up in the log at the first load.
    engine.scenes().SetLoader(SceneList::MakeLoader(dir.path(), registry));
    testing_support::LogCapture log;
    engine.scenes().LoadScene(0);
    EXPECT_FALSE(engine.scenes().ProcessRequests());
    EXPECT_TRUE(log.ContainsText((dir.path() / "scenes.json").string() + ": no such file"));
}

// ---- Locating the content folder ----

class ContentLocatorTest : public ::testing::Test {
protected:
    // A scenes.json in the folder is enough for the locator, even with an empty list that
    // SceneList::Load would refuse. The environment belongs to the whole process, so the variable
    // is cleared before and after each test.
    ContentLocatorTest() {
        std::ofstream(content.path() / "scenes.json") << "[]";
        unsetenv(kVariable);
    }
    ~ContentLocatorTest() override { unsetenv(kVariable); }

    static constexpr const char* kVariable = "CONTENT_LOCATOR_TEST_DIR";
    testing_support::TempDir content;
    testing_support::TempDir empty;
};

TEST_F(ContentLocatorTest, VariableWinsAndMustBeRight) {
    setenv(kVariable, content.path().c_str(), 1);
    std::filesystem::path found;
    std::string error;
    // The settings are the variable's name, the folders to try beside the executable, and the
    // built-in folder. The last is the empty one here, so only the variable can lead to the
    // content.
    ASSERT_TRUE(ContentLocator::Find({kVariable, {}, empty.path()}, found, error)) << error;
    EXPECT_EQ(found, std::filesystem::canonical(content.path()));

    // A variable that points to a folder without content is an error that names the variable. The
    // valid built-in folder is not used in its place.
    setenv(kVariable, empty.path().c_str(), 1);
    EXPECT_FALSE(ContentLocator::Find({kVariable, {}, content.path()}, found, error));
    EXPECT_NE(error.find(kVariable), std::string::npos) << error;
}

TEST_F(ContentLocatorTest, FallsBackToBuiltInFolder) {
    std::filesystem::path found;
    std::string error;
    ASSERT_TRUE(ContentLocator::Find({kVariable, {"no-such-folder"}, content.path()}, found, error)) << error;
    EXPECT_EQ(found, std::filesystem::canonical(content.path()));
}

TEST_F(ContentLocatorTest, BesideExecutableComesBeforeBuiltIn) {
    const auto exeDir = ContentLocator::ExecutableDir();
    ASSERT_FALSE(exeDir.empty());
    std::filesystem::path found;
    std::string error;
    // Expresses the temporary folder as seen from the executable's directory, so that joining the
    // two leads back to it. With the variable unset and the built-in folder empty, success can
    // only come from this entry.
    const auto relative = std::filesystem::relative(content.path(), exeDir);
    ASSERT_TRUE(ContentLocator::Find({kVariable, {relative}, empty.path()}, found, error)) << error;
    EXPECT_EQ(found, std::filesystem::canonical(content.path()));
}

TEST_F(ContentLocatorTest, NothingFoundSaysWhatWasTried) {
    std::filesystem::path found;
    std::string error;
    EXPECT_FALSE(ContentLocator::Find({kVariable, {}, empty.path()}, found, error));
    // The empty folder exists, but existing isn't enough; the error lists its path among the
    // places tried.
    EXPECT_NE(error.find(empty.path().string()), std::string::npos) << error;
}

}  // namespace
