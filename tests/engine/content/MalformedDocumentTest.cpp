/*
 * Feeds documents with one fault each to the content loader and checks that nothing of them
 * survives and that the error points at the right place. Every row of the case table runs twice:
 * once from a file through the scene list and scene manager, once from memory into a scene that is
 * already live. Static counters on Probe reveal objects that were built or woken by mistake, so
 * they are reset before each run. Separate tests cover missing files, line numbers in parse
 * errors, the one-line error format, and a document that passes its trial build and fails the real
 * one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>


#include "engine/content/ContentLoader.h"
#include "engine/content/SceneList.h"
#include "engine/core/Engine.h"
#include "tests/engine/content/ContentProbes.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace content_test;

namespace {

// One row of the table. The text is a std::string because most rows are put together by After and
// WithProbe; the rest point at literals. An empty object or field means the error must leave that
// part blank.
struct Malformed {
    const char* name;
    std::string text;
    const char* object;   // expected ContentError::object
    const char* field;    // expected ContentError::field
    const char* message;  // a fragment of the message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Malformed. Without it a failing case would be printed as raw bytes.
void PrintTo(const Malformed& c, std::ostream* os) { *os << c.name; }

// Every case starts with a well-formed object carrying a Probe, so a half-built document that
// ran would show up in the counters.
std::string After(const std::string& objects) {
    // Takes one or more objects separated by commas and closes the array and the document itself.
    // The object "first" takes place 0, so an object under test that has no usable id is reported
    // as "#1".
    return R"({"objects": [{"id": "first", "components": [{"type": "Probe", "target": "first"}]}, )" + objects + "]}";
}
std::string WithProbe(const std::string& settings) {
    // The settings land in the first component of object "a", which is why these rows expect the
    // object "a" and a field starting with "components[0].".
    return After(R"({"id": "a", "components": [{"type": "Probe", )" + settings + "}]}");
}

// Faults in the JSON itself, such as a key given twice, blank both object and field even when they
// sit inside an object. ParentCycle follows the parents from a: a names c, c names b, b names a
// again, giving "a -> c -> b -> a". Enumerations accept listed numbers only, so mode 3 fails. A
// null reference counts as missing when the field is required. Faults in lists carry the index of
// the bad entry, as in "words[1]" for the 2 in ["a", 2].
const Malformed kCases[] = {
    {"InvalidJson", R"({"objects": [{"id": "a",}]})", "", "", "invalid JSON"},
    {"KeyTwice", After(R"({"id": "a", "name": "x", "name": "y"})"), "", "", "'name' appears twice"},
    {"TopIsNotAnObject", "[1, 2]", "", "", "expected an object"},
    {"NoObjects", "{}", "", "objects", "is required"},
    {"UnknownTopField", R"({"objects": [], "things": []})", "", "things", "unknown field"},
    {"ObjectsNotArray", R"({"objects": {}})", "", "objects", "expected an array"},
    {"ObjectNotAnObject", After("42"), "#1", "", "expected an object"},
    {"MissingId", After(R"({"name": "nameless"})"), "#1", "id", "is required"},
    {"EmptyId", After(R"({"id": ""})"), "#1", "id", "must not be empty"},
    {"IdNotString", After(R"({"id": 7})"), "#1", "id", "expected a string"},
    {"DuplicateId", After(R"({"id": "first"})"), "first", "id", "used twice"},
    {"UnknownParent", After(R"({"id": "a", "parent": "nobody"})"), "a", "parent", "no object has the id 'nobody'"},
    {"ParentCycle", After(R"({"id": "a", "parent": "c"}, {"id": "b", "parent": "a"}, {"id": "c", "parent": "b"})"), "a",
     "parent", "cycle: a -> c -> b -> a"},
    {"OwnParent", After(R"({"id": "a", "parent": "a"})"), "a", "parent", "cycle"},
    {"UnknownObjectField", After(R"({"id": "a", "postion": [0, 0, 0]})"), "a", "postion", "unknown field"},
    {"ShortPosition", After(R"({"id": "a", "position": [1, 2]})"), "a", "position", "expected [x, y, z]"},
    {"RotationText", After(R"({"id": "a", "rotation": "up"})"), "a", "rotation", "expected [x, y, z]"},
    {"ScaleText", After(R"({"id": "a", "scale": "big"})"), "a", "scale", "or a number"},
    {"TagNumber", After(R"({"id": "a", "tag": 3})"), "a", "tag", "expected a string"},
    {"ActiveText", After(R"({"id": "a", "active": "yes"})"), "a", "active", "expected true or false"},
    {"LayerFraction", After(R"({"id": "a", "layer": 1.5})"), "a", "layer", "whole number"},
    {"ComponentsNotArray", After(R"({"id": "a", "components": {"type": "Probe"}})"), "a", "components",
     "expected an array"},
    {"UnknownComponentType", After(R"({"id": "a", "components": [{"type": "Probe"}, {"type": "Nope"}]})"), "a",
     "components[1].type", "unknown component type 'Nope'"},
    {"ComponentWithoutType", After(R"({"id": "a", "components": [{"speed": 1}]})"), "a", "components[0].type",
     "is required"},
    {"EnabledText", WithProbe(R"("enabled": "no")"), "a", "components[0].enabled", "expected true or false"},
    {"WrongFieldType", WithProbe(R"("speed": "fast")"), "a", "components[0].speed", "expected a number, got a string"},
    {"IntWithFraction", WithProbe(R"("count": 1.5)"), "a", "components[0].count", "whole number"},
    {"StringForBool", WithProbe(R"("flag": "true")"), "a", "components[0].flag", "true or false"},
    {"ShortVector", WithProbe(R"("offset": [1, 2])"), "a", "components[0].offset", "[x, y, z]"},
    {"BadHexColour", WithProbe(R"("tint": "#12345G")"), "a", "components[0].tint", "colour"},
    {"BadEnumName", WithProbe(R"("mode": "Fly")"), "a", "components[0].mode", "'Fly' is not one of: Idle, Run, Jump"},
    {"UnlistedEnumNumber", WithProbe(R"("mode": 3)"), "a", "components[0].mode", "3 is not the number"},
    {"ArrayElementType", WithProbe(R"("words": ["a", 2])"), "a", "components[0].words[1]", "expected a string, got a number"},
    {"UnknownComponentField", WithProbe(R"("sped": 2)"), "a", "components[0].sped", "unknown field (in Probe)"},
    {"SettingsOnPlainType", After(R"({"id": "a", "components": [{"type": "Marker", "size": 1}]})"), "a",
     "components[0].size", "unknown field"},
    {"MissingRequiredField", After(R"({"id": "a", "components": [{"type": "Needy", "partner": "first"}]})"), "a",
     "components[0].size", "is required"},
    {"NullRequiredReference", After(R"({"id": "a", "components": [{"type": "Needy", "size": 1, "partner": null}]})"),
     "a", "components[0].partner", "is required"},
    {"UnknownReference", WithProbe(R"("target": "ghost")"), "a", "components[0].target", "no object has the id 'ghost'"},
    {"ReferenceNotString", WithProbe(R"("target": 12)"), "a", "components[0].target", "the id of an object"},
    {"ReferenceToMissingComponent", After(R"({"id": "b"}, {"id": "a", "components": [{"type": "Probe", "buddy": "b"}]})"),
     "a", "components[0].buddy", "the object 'b' has no Probe"},
    {"UnknownReferenceInList", WithProbe(R"("path": ["first", "ghost"])"), "a", "components[0].path[1]",
     "no object has the id 'ghost'"},
    {"NestedRequired", WithProbe(R"("waypoints": [{"at": [0, 0, 0]}, {"wait": 1}])"), "a",
     "components[0].waypoints[1].at", "is required"},
    {"NestedNotObject", WithProbe(R"("waypoints": [3])"), "a", "components[0].waypoints[0]", "expected an object"},
    {"NestedUnknownField", WithProbe(R"("limits": {"lo": 1})"), "a", "components[0].limits.lo", "unknown field"},
    {"ReaderOwnCheck", WithProbe(R"("speed": -1)"), "a", "components[0].speed", "must not be negative"},
    {"UnknownTemplate", After(R"({"id": "a", "template": "Nothing"})"), "a", "template", "no template is named 'Nothing'"},
};

// GoogleTest makes a new fixture for every case, so registry, folder and engine start fresh. The
// engine is declared last and thus destroyed first, while the registry its loader refers to still
// exists.
class MalformedDocumentTest : public ::testing::TestWithParam<Malformed> {
protected:
    void SetUp() override {
        // The counters are static and outlive a fixture; without the reset one case would see the
        // probes of another.
        Probe::ResetCounters();
        RegisterProbes(registry);
    }

    ComponentRegistry registry;
    testing_support::TempDir dir;
    Engine engine;
};

// Through the scene manager: the scene is refused whole and never appears.
TEST_P(MalformedDocumentTest, SceneIsRefusedWholeWithItsError) {
    const Malformed& c = GetParam();
    std::filesystem::create_directories(dir.path() / "scenes");
    // A list with a single entry, so the broken document is build index 0.
    std::ofstream(dir.path() / "scenes.json") << R"(["scenes/bad.json"])";
    std::ofstream(dir.path() / "scenes" / "bad.json") << c.text;
    SceneList list;
    // Kept apart from the scene's own error: the list is well formed and has to load, or the test
    // would prove nothing about the document.
    ContentError listError;
    ASSERT_TRUE(SceneList::Load(dir.path(), list, listError)) << listError.ToString();
    std::string error;
    auto loader = list.MakeLoader(registry);
    // Wraps the real loader only to keep a copy of the reason, which the scene manager doesn't
    // hand back. The lambda refers to locals of this test, so scenes may be loaded only while the
    // test body runs.
    engine.scenes().SetLoader([&](int index, Scene& scene, std::string& why) {
        const bool ok = loader(index, scene, why);
        error = why;
        return ok;
    });

    testing_support::LogCapture log;
    engine.scenes().LoadScene(0);
    // LoadScene only files the request; the loader runs here, and its refusal comes back as false.
    EXPECT_FALSE(engine.scenes().ProcessRequests());
    // A frame gives anything wrongly left behind the chance to wake or start, which the counters
    // below would then show.
    engine.Step(1.0f / 60.0f);

    EXPECT_EQ(engine.scenes().GetSceneByBuildIndex(0), nullptr);
    EXPECT_EQ(Probe::awakes + Probe::enables + Probe::starts + Probe::destroys, 0);
    // The sum above shows that no callback ran; this one shows that no Probe built along the way
    // is still held.
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_NE(error.find((dir.path() / "scenes" / "bad.json").string()), std::string::npos) << error;
    // The formatted error leaves out a blank object or field, so there is nothing to look for.
    // That the blank really is blank is checked by the next test, which compares the separate
    // members.
    if (*c.object) {
        EXPECT_NE(error.find(std::string("object '") + c.object + "'"), std::string::npos) << error;
    }
    if (*c.field) {
        // The closing quote is part of the search, so a longer path such as "components[0].speed"
        // can't pass for "components[0]".
        EXPECT_NE(error.find(std::string("field '") + c.field + "'"), std::string::npos) << error;
    }
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

// Straight into a loaded scene: the scene keeps exactly what it had.
TEST_P(MalformedDocumentTest, LiveSceneIsLeftAsItWas) {
    const Malformed& c = GetParam();
    Scene& scene = engine.scenes().CreateScene("live");
    // An object that was there before the load. A final count of exactly 1 means that nothing was
    // added and that the resident wasn't swept away with the failed build.
    scene.CreateObject("resident");
    const ContentLoader loader(registry);
    ContentError error;
    std::vector<GameObject*> roots;

    // The name given with the text is not a file to open; it is only carried into the error.
    EXPECT_FALSE(loader.LoadInto(ContentDocument{"memory/case.json", c.text}, scene, error, &roots));
    engine.Step(1.0f / 60.0f);

    EXPECT_EQ(scene.objectCount(), 1);
    EXPECT_TRUE(roots.empty());
    EXPECT_EQ(Probe::awakes + Probe::enables + Probe::starts + Probe::destroys, 0);
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(error.file, "memory/case.json");
    // Compared whole, unlike in the scene manager test, so a row with "" fails if the loader names
    // an object or field after all.
    EXPECT_EQ(error.object, c.object);
    EXPECT_EQ(error.field, c.field);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.ToString();
}

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedDocumentTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

TEST(ContentDocumentTest, MissingFileNamesIt) {
    ComponentRegistry registry;
    Scene scene("dormant", -1);
    ContentError error;
    // The explicit path picks the overload that reads a file; the next test hands over a
    // ContentDocument with the text already in it.
    EXPECT_FALSE(ContentLoader(registry).BuildScene(std::filesystem::path("/nonexistent/level.json"), scene, error));
    EXPECT_EQ(error.file, "/nonexistent/level.json");
    // With neither object nor field set, only the file and the message remain.
    EXPECT_EQ(error.ToString(), "/nonexistent/level.json: no such file");
}

TEST(ContentDocumentTest, ParseErrorGivesLine) {
    ComponentRegistry registry;
    Scene scene("dormant", -1);
    ContentError error;
    EXPECT_FALSE(ContentLoader(registry).BuildScene(
        ContentDocument{"x.json", "{\n  \"objects\": [\n    {\"id\": }\n  ]\n}"}, scene, error));
    EXPECT_EQ(error.file, "x.json");
    EXPECT_NE(error.message.find("line 3"), std::string::npos) << error.message;
}

// The object and field parts are each dropped when blank, and the comma between them appears only
// when both are present.
TEST(ContentErrorTest, ReadsAsOneLine) {
    EXPECT_EQ((ContentError{"a.json", "hero", "components[0].speed", "expected a number"}).ToString(),
              "a.json: object 'hero', field 'components[0].speed': expected a number");
    EXPECT_EQ((ContentError{"a.json", "", "objects", "is required"}).ToString(), "a.json: field 'objects': is required");
    EXPECT_EQ((ContentError{"a.json", "#2", "", "expected an object"}).ToString(),
              "a.json: object '#2': expected an object");
}

}  // namespace

namespace {

// Refuses its settings every second time it is read: passes the trial build, fails the real one.
class Fickle : public Component {};

// LoadInto builds a document twice, first as a trial and then in the live scene. This covers the
// path where the second build fails, which a malformed text can't reach because the trial already
// stops it.
TEST(ContentLoaderTest, DocumentFailingOnlyInTheRealBuildLeavesNothingRunning) {
    ComponentRegistry registry;
    RegisterProbes(registry);
    int reads = 0;
    registry.Register<Fickle>("Fickle", [&reads](Fickle&, const FieldReader& r) {
        // The first read is the trial and passes; the second is the real build and fails. This
        // holds only while LoadInto reads each component exactly once per build.
        if (++reads % 2 == 0) r.Fail("mood", "changed its mind");
    });
    Probe::ResetCounters();
    testing_support::LogCapture log;
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("live");
    scene.CreateObject("resident");
    ContentError error;
    // The Fickle object is listed after a parent and a child with Probes, so there is something
    // half built to take down when it fails.
    EXPECT_FALSE(ContentLoader(registry).LoadInto(
        ContentDocument{"fickle.json", R"({"objects": [{"id": "p", "components": [{"type": "Probe"}]},
                                                       {"id": "c", "parent": "p", "components": [{"type": "Probe"}]},
                                                       {"id": "f", "components": [{"type": "Fickle"}]}]})"},
        scene, error));
    EXPECT_EQ(error.ToString(), "fickle.json: object 'f', field 'components[0].mood': changed its mind (in Fickle)");
    // The log line proves that the failure came from the real build and not from the trial.
    EXPECT_TRUE(log.ContainsText("passed its check but failed to build"));
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Probe::awakes + Probe::enables + Probe::starts + Probe::destroys, 0);
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(scene.objectCount(), 1);
}

}  // namespace
