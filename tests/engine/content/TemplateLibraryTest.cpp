/*
 * Checks that JSON documents become templates: dormant object trees that sit in the library's own
 * scene until they are copied into a live one. The tests load a template from a text or a folder,
 * look it up by name, then copy it with Instantiate or place it from a level document. Copies are
 * judged by where their references point, refused input by its error text and by nothing staying
 * behind. Static counters on Probe tell how many components woke or are still alive.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Engine.h"
#include "tests/engine/content/ContentProbes.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace content_test;

namespace {

// A root whose probe points at its own child, and the child pointing back.
const char* kPair = R"({"objects": [
  {"id": "pair", "name": "Pair", "tag": "Pickup", "components": [{"type": "Probe", "target": "partner", "buddy": "partner"}]},
  {"id": "partner", "name": "Partner", "parent": "pair", "position": [0, 1, 0],
   "components": [{"type": "Probe", "target": "pair"}]}
]})";

// The members are built in the order written: library needs registry, and live is a reference into
// engine, so both must come after what they use.
class TemplateLibraryTest : public ::testing::Test {
protected:
    TemplateLibraryTest() {
        // The counters are static and outlast a test, so without the reset an expected total such
        // as four awakes would include those of earlier tests in the same process.
        Probe::ResetCounters();
        RegisterProbes(registry);
    }

    void Write(const std::string& relative, const std::string& text) {
        const auto path = dir.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary: it closes, and so writes out the text, at the end of this
        // statement, before a test reads the folder.
        std::ofstream(path) << text;
    }

    ComponentRegistry registry;
    testing_support::TempDir dir;
    Engine engine;
    TemplateLibrary library{registry};
    Scene& live = engine.scenes().CreateScene("level");
};

TEST_F(TemplateLibraryTest, TemplatesStayDormant) {
    ContentError error;
    ASSERT_TRUE(library.Load("Pair", ContentDocument{"pair.json", kPair}, error)) << error.ToString();
    GameObject* pair = library.Find("Pair");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->name(), "Pair");
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Probe::awakes, 0);
    EXPECT_FALSE(pair->activeInHierarchy());
    // True asks for inactive objects too, so zero means the search does not reach the library's
    // scene at all, not just that the template is inactive.
    EXPECT_EQ(engine.FindObjectsOfType<Probe>(true).size(), 0u);
    // Lookup goes by the name given to Load, exactly as spelled; the id inside the document is no
    // key.
    EXPECT_EQ(library.Find("pair"), nullptr);
}

TEST_F(TemplateLibraryTest, CopiesPointIntoThemselves) {
    ContentError error;
    ASSERT_TRUE(library.Load("Pair", ContentDocument{"pair.json", kPair}, error)) << error.ToString();
    GameObject& first = engine.Instantiate(*library.Find("Pair"), live);
    GameObject& second = engine.Instantiate(*library.Find("Pair"), live);
    // Two copies of a two-object template with one Probe on each object: 2 x 2 = 4 awakes. The
    // template's own probes add none.
    EXPECT_EQ(Probe::awakes, 4);
    for (GameObject* copy : {&first, &second}) {
        Probe& root = *copy->GetComponent<Probe>();
        GameObject& partner = copy->transform().GetChild(0)->gameObject();
        EXPECT_EQ(root.target.Get(), &partner);
        // The document gives both fields the same id; target takes the object, while buddy takes
        // the Probe on it.
        EXPECT_EQ(root.buddy.Get(), partner.GetComponent<Probe>());
        EXPECT_EQ(partner.GetComponent<Probe>()->target.Get(), copy);
        EXPECT_EQ(copy->tag(), "Pickup");
    }
    EXPECT_NE(first.GetComponent<Probe>()->target.Get(), second.GetComponent<Probe>()->target.Get());
}

TEST_F(TemplateLibraryTest, ScenePlacesTemplatesWithOverrides) {
    ContentError error;
    ASSERT_TRUE(library.Load("Pair", ContentDocument{"pair.json", kPair}, error)) << error.ToString();
    const ContentLoader loader(registry, library.resolver());
    std::vector<GameObject*> roots;
    ASSERT_TRUE(loader.LoadInto(ContentDocument{"level.json", R"({"objects": [
        {"id": "watcher", "components": [{"type": "Probe", "target": "p1", "buddy": "p1"}]},
        {"id": "p1", "template": "Pair", "name": "First Pair", "position": [1, 2, 3], "tag": "Gold",
         "components": [{"type": "Marker"}]},
        {"id": "hat", "name": "Hat", "parent": "p1"},
        {"id": "p2", "template": "Pair", "active": false}
      ]})"},
                                live, error, &roots))
        << error.ToString();
    // The level has four entries, but hat hangs under p1 and so is no root, which leaves three.
    ASSERT_EQ(roots.size(), 3u);
    GameObject& watcher = *roots[0];
    GameObject& p1 = *roots[1];
    GameObject& p2 = *roots[2];
    EXPECT_EQ(p1.name(), "First Pair");
    EXPECT_EQ(p1.tag(), "Gold");
    EXPECT_EQ(p1.transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_NE(p1.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(p2.name(), "Pair");
    EXPECT_EQ(p2.tag(), "Pickup");
    EXPECT_FALSE(p2.activeSelf());

    // The placing document's references take the copy's root; the copy's own point inside it.
    EXPECT_EQ(watcher.GetComponent<Probe>()->target.Get(), &p1);
    EXPECT_EQ(watcher.GetComponent<Probe>()->buddy.Get(), p1.GetComponent<Probe>());
    // The template's own child comes first, then the one the level attaches; the indexes below
    // depend on this order.
    ASSERT_EQ(p1.transform().childCount(), 2);
    GameObject& partner = p1.transform().GetChild(0)->gameObject();
    EXPECT_EQ(partner.name(), "Partner");
    EXPECT_EQ(p1.transform().GetChild(1)->gameObject().name(), "Hat");
    EXPECT_EQ(p1.GetComponent<Probe>()->target.Get(), &partner);
    EXPECT_EQ(partner.GetComponent<Probe>()->target.Get(), &p1);
    // watcher, p1 and its partner are awake; p2 sleeps.
    EXPECT_EQ(Probe::awakes, 3);
}

// The first two documents fail on their root count, two and none. The third has a good shape but a
// bad field value, so it also checks that nothing built on the way to the error survives.
TEST_F(TemplateLibraryTest, RefusedTemplateAddsNothing) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {R"({"objects": [{"id": "a"}, {"id": "b"}]})", "exactly one root object"},
        {R"({"objects": []})", "exactly one root object"},
        {R"({"objects": [{"id": "a", "components": [{"type": "Probe", "speed": "x"}]}]})", "expected a number"},
    };
    for (const Case& c : cases) {
        ContentError error;
        EXPECT_FALSE(library.Load("Broken", ContentDocument{"broken.json", c.text}, error)) << c.text;
        EXPECT_NE(error.ToString().find(c.fragment), std::string::npos) << error.ToString();
        EXPECT_EQ(library.Find("Broken"), nullptr);
        EXPECT_EQ(library.count(), 0);
        EXPECT_EQ(library.scene().objectCount(), 0);
        EXPECT_EQ(Probe::alive, 0);
    }
}

TEST_F(TemplateLibraryTest, NameIsTakenOnce) {
    ContentError error;
    ASSERT_TRUE(library.Load("Pair", ContentDocument{"pair.json", kPair}, error));
    EXPECT_FALSE(library.Load("Pair", ContentDocument{"again.json", kPair}, error));
    EXPECT_NE(error.message.find("already loaded"), std::string::npos);
    // These are the root and child of the first load; a refused second load that left its objects
    // behind would make it four.
    EXPECT_EQ(library.scene().objectCount(), 2);
}

TEST_F(TemplateLibraryTest, FolderLoadsTemplatesThatPlaceOthersInAnyOrder) {
    // "a" places "z/b", which sorts after it.
    Write("a.json", R"({"objects": [{"id": "a", "components": [{"type": "Probe", "target": "inner"}]},
                                    {"id": "inner", "template": "z/b", "parent": "a"}]})");
    Write("z/b.json", R"({"objects": [{"id": "b", "name": "Bee", "components": [{"type": "Marker"}]}]})");
    Write("notes.txt", "not a template");
    ContentError error;
    ASSERT_TRUE(library.LoadFolder(dir.path(), error)) << error.ToString();
    // Names are paths relative to the folder, with forward slashes and no extension; the .txt file
    // is passed over.
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"a", "z/b"}));
    GameObject& copy = engine.Instantiate(*library.Find("a"), live);
    GameObject& inner = copy.transform().GetChild(0)->gameObject();
    EXPECT_EQ(inner.name(), "Bee");
    EXPECT_NE(inner.GetComponent<Marker>(), nullptr);
    // In the template the id inner stood for the placed copy of z/b; after Instantiate the
    // reference must lead to the new copy's own child.
    EXPECT_EQ(copy.GetComponent<Probe>()->target.Get(), &inner);
}

// Loading a needs b, and b needs a again. The loader has to notice the repeat instead of recursing
// without end, and report the path it took.
TEST_F(TemplateLibraryTest, FolderRefusesTemplatesPlacingEachOther) {
    Write("a.json", R"({"objects": [{"id": "a", "template": "b"}]})");
    Write("b.json", R"({"objects": [{"id": "b", "template": "a"}]})");
    ContentError error;
    EXPECT_FALSE(library.LoadFolder(dir.path(), error));
    EXPECT_NE(error.ToString().find("cycle: a -> b -> a"), std::string::npos) << error.ToString();
    EXPECT_EQ(library.count(), 0);
    EXPECT_EQ(library.scene().objectCount(), 0);
}

TEST_F(TemplateLibraryTest, BrokenTemplateInFolderNamesItsOwnFile) {
    Write("a.json", R"({"objects": [{"id": "a", "template": "b"}]})");
    Write("b.json", R"({"objects": [{"id": "b", "components": [{"type": "Nope"}]}]})");
    ContentError error;
    // Template a cannot load without b, so b's fault may surface while a is being loaded. The
    // error must still name b.json, where the fault is, not the file that placed it.
    EXPECT_FALSE(library.LoadFolder(dir.path(), error));
    const std::string text = error.ToString();
    EXPECT_NE(text.find((dir.path() / "b.json").string() + ": object 'b', field 'components[0].type'"),
              std::string::npos)
        << text;
    EXPECT_EQ(library.Find("a"), nullptr);
}

}  // namespace
