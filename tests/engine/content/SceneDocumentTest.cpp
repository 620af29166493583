/*
 * Loads well-formed documents and checks the scene that results: hierarchy, transforms, tags,
 * active flags, references and each kind of component setting. Most tests go through LoadLevel,
 * which installs a loader on the scene manager, requests a scene and processes the request, so the
 * objects have been woken by the time a test looks at them. The last test loads the same level
 * into a live scene instead. Probe counts its callbacks in static counters, which the fixture
 * resets before each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "tests/engine/content/ContentProbes.h"

using namespace engine;
using namespace content_test;

namespace {

// Children listed before their parents, references pointing forwards, an inactive branch.
const char* kLevel = R"({
  "_note": "comments are keys starting with an underscore",
  "objects": [
    { "id": "wheel", "name": "Wheel", "parent": "cart", "position": [1, 0, 0], "scale": 0.5 },
    { "id": "cart", "name": "Cart", "parent": "root", "tag": "Player", "layer": 3,
      "position": [0, 0, 10], "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "components": [ { "type": "Probe", "_why": "drives the cart", "target": "goal", "buddy": "goal",
                        "anchor": "wheel", "path": ["root", null, "goal"], "speed": 4.5 } ] },
    { "id": "root", "name": "Level" },
    { "id": "spare", "name": "Spare", "parent": "root", "active": false,
      "components": [ { "type": "Probe" } ] },
    { "id": "bolt", "name": "Bolt", "parent": "spare", "components": [ { "type": "Probe" } ] },
    { "id": "goal", "name": "Goal", "parent": "root", "position": [0, 0, 40],
      "components": [ { "type": "Probe", "enabled": false }, { "type": "Marker" } ] }
  ]
})";

class SceneDocumentTest : public ::testing::Test {
protected:
    SceneDocumentTest() {
        Probe::ResetCounters();
        RegisterProbes(registry);
    }

    // Builds dormant, then wakes the scene the way SceneManager does.
    Scene& LoadLevel(const char* text) {
        // The lambda keeps the pointer and not a copy of the text, so the text must last until the
        // request is processed. The callers pass literals or kLevel, which last for the whole run.
        engine.scenes().SetLoader([this, text](int, Scene& scene, std::string& why) {
            ContentError error;
            const bool ok = ContentLoader(registry).BuildScene(ContentDocument{"level.json", text}, scene, error);
            why = error.ToString();
            return ok;
        });
        // The number is free to choose because the loader ignores its index; it only has to match
        // the lookup below.
        engine.scenes().LoadScene(4);
        EXPECT_TRUE(engine.scenes().ProcessRequests());
        Scene* scene = engine.scenes().GetSceneByBuildIndex(4);
        EXPECT_NE(scene, nullptr);
        return *scene;
    }

    // Finds inactive objects too, as the tests need for Spare and Bolt. An object without a "name"
    // goes by its id, which is how "p" and "m" are found further down.
    static GameObject* Named(Scene& scene, const std::string& name) { return scene.Find(name); }

    ComponentRegistry registry;
    Engine engine;
};

TEST_F(SceneDocumentTest, BuildsHierarchyTransformsTagsAndActiveFlags) {
    Scene& scene = LoadLevel(kLevel);
    ASSERT_EQ(scene.objectCount(), 6);
    std::vector<GameObject*> roots;
    scene.GetRootObjects(roots);
    // Exactly one root, although three objects come before "root" in the document: parents are
    // joined by id, not by the order of the list.
    ASSERT_EQ(roots.size(), 1u);
    GameObject& level = *roots[0];
    EXPECT_EQ(level.name(), "Level");
    ASSERT_EQ(level.transform().childCount(), 3);
    // Siblings keep the document's order.
    EXPECT_EQ(level.transform().GetChild(0)->gameObject().name(), "Cart");
    EXPECT_EQ(level.transform().GetChild(1)->gameObject().name(), "Spare");
    EXPECT_EQ(level.transform().GetChild(2)->gameObject().name(), "Goal");

    GameObject& cart = *Named(scene, "Cart");
    EXPECT_EQ(cart.tag(), "Player");
    EXPECT_EQ(cart.layer(), 3);
    EXPECT_EQ(Named(scene, "Goal")->tag(), "Untagged");
    const Transform& wheel = Named(scene, "Wheel")->transform();
    EXPECT_EQ(wheel.parent(), &cart.transform());
    // A single number as scale fills all three axes.
    EXPECT_EQ(wheel.localScale(), Vec3(0.5f));
    EXPECT_EQ(cart.transform().localScale(), Vec3(2.0f));
    // Yaw 90 turns the cart's +z to +x; the wheel sits 1 local unit right of it, scaled by 2.
    const Vec3 world = wheel.position();
    // Traced through: the wheel's offset (1, 0, 0) doubles to (2, 0, 0), the yaw turns +x to -z
    // and gives (0, 0, -2), and the cart's place (0, 0, 10) brings it to (0, 0, 8).
    EXPECT_NEAR(world.x, 0.0f, 1e-4f);
    EXPECT_NEAR(world.z, 8.0f, 1e-4f);
    EXPECT_NEAR(cart.transform().forward().x, 1.0f, 1e-4f);

    GameObject& spare = *Named(scene, "Spare");
    GameObject& bolt = *Named(scene, "Bolt");
    EXPECT_FALSE(spare.activeSelf());
    // Bolt's own flag stays true; only its parent Spare is switched off, and that alone makes it
    // inactive in the hierarchy.
    EXPECT_TRUE(bolt.activeSelf());
    EXPECT_FALSE(bolt.activeInHierarchy());
    EXPECT_TRUE(cart.activeInHierarchy());
}

TEST_F(SceneDocumentTest, ResolvesReferencesBeforeAwakeAndWakesOnlyActiveObjects) {
    Scene& scene = LoadLevel(kLevel);
    Probe& driver = *Named(scene, "Cart")->GetComponent<Probe>();
    GameObject& goal = *Named(scene, "Goal");
    EXPECT_EQ(driver.target.Get(), &goal);
    // The document says "goal" for both target and buddy. The type of the member decides what the
    // id yields: the object itself, its Probe, or, for the anchor, a Transform.
    EXPECT_EQ(driver.buddy.Get(), goal.GetComponent<Probe>());
    EXPECT_EQ(driver.anchor.Get(), &Named(scene, "Wheel")->transform());
    ASSERT_EQ(driver.path.size(), 3u);
    EXPECT_EQ(driver.path[0].Get(), Named(scene, "Level"));
    // A null in a list of references keeps its place as an empty handle, so the entries after it
    // don't move up.
    EXPECT_FALSE(driver.path[1]);
    EXPECT_EQ(driver.path[2].Get(), &goal);
    EXPECT_TRUE(driver.targetSetAtAwake);
    EXPECT_FLOAT_EQ(driver.speed, 4.5f);

    EXPECT_FALSE(goal.GetComponent<Probe>()->enabled());
    EXPECT_NE(goal.GetComponent<Marker>(), nullptr);
    // Cart and Goal awake (Goal's probe is disabled: Awake, no OnEnable); Spare and Bolt sleep.
    EXPECT_EQ(Probe::awakes, 2);
    EXPECT_EQ(Probe::enables, 1);
    engine.Step(1.0f / 60.0f);
    // Only Cart's probe starts. Goal's is disabled, and those of Spare and Bolt lie in the
    // inactive branch.
    EXPECT_EQ(Probe::starts, 1);
}

TEST_F(SceneDocumentTest, ReadsEverySettingKind) {
    // Shows the looser spellings that are still accepted: 7.0 for a whole number, 1 for an
    // enumeration value, and colours as hex text or as lists of three or four numbers.
    Scene& scene = LoadLevel(R"({"objects": [
      {"id": "m"},
      {"id": "p", "components": [{"type": "Probe",
        "speed": 2, "count": 7.0, "precise": 0.125, "flag": true, "label": "hi", "size": [1, 2],
        "offset": [1, 2, 3], "tint": "#FF800040", "turn": [0, 180, 0], "mode": "Jump", "level": 1,
        "numbers": [1, -2], "weights": [0.5], "switches": [true, false], "words": ["a", "b"],
        "points": [[1, 0, 0], [0, 1, 0]], "palette": [[1, 0, 0], [0, 0, 1, 0.5]],
        "waypoints": [{"at": [0, 0, 5], "wait": 1.5, "marker": "m"}, {"at": [0, 0, 9]}],
        "limits": {"low": -1, "high": 2}}]}
    ]})");
    const Probe& c = *Named(scene, "p")->GetComponent<Probe>();
    EXPECT_FLOAT_EQ(c.speed, 2.0f);
    EXPECT_EQ(c.count, 7);
    EXPECT_DOUBLE_EQ(c.precise, 0.125);
    EXPECT_TRUE(c.flag);
    EXPECT_EQ(c.label, "hi");
    EXPECT_EQ(c.size, Vec2(1, 2));
    EXPECT_EQ(c.offset, Vec3(1, 2, 3));
    // The hex pairs of "#FF800040" are red, green, blue and alpha: FF is 255, 80 is 128, 00 is 0
    // and 40 is 64, each divided by 255.
    EXPECT_NEAR(c.tint.r, 1.0f, 1e-6f);
    EXPECT_NEAR(c.tint.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(c.tint.b, 0.0f, 1e-6f);
    EXPECT_NEAR(c.tint.a, 64.0f / 255.0f, 1e-6f);
    // Half a turn about y sends +z to -z. Checking the turned vector avoids comparing quaternions,
    // where q and -q mean the same rotation.
    EXPECT_NEAR((c.turn * Vec3(0, 0, 1)).z, -1.0f, 1e-5f);
    EXPECT_EQ(c.mode, ProbeMode::Jump);
    EXPECT_EQ(c.level, ProbeMode::Run);
    EXPECT_EQ(c.numbers, (std::vector<int>{1, -2}));
    EXPECT_EQ(c.weights, (std::vector<float>{0.5f}));
    EXPECT_EQ(c.switches, (std::vector<bool>{true, false}));
    EXPECT_EQ(c.words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(c.points, (std::vector<Vec3>{Vec3(1, 0, 0), Vec3(0, 1, 0)}));
    // A colour of three numbers gets an alpha of 1.
    EXPECT_EQ(c.palette, (std::vector<Color>{Color(1, 0, 0, 1), Color(0, 0, 1, 0.5f)}));
    ASSERT_EQ(c.waypoints.size(), 2u);
    EXPECT_EQ(c.waypoints[0].at, Vec3(0, 0, 5));
    EXPECT_FLOAT_EQ(c.waypoints[0].wait, 1.5f);
    // References inside nested settings are resolved like those at the top; the second waypoint
    // names no marker and its handle stays empty.
    EXPECT_EQ(c.waypoints[0].marker.Get(), Named(scene, "m"));
    EXPECT_FALSE(c.waypoints[1].marker);
    EXPECT_FLOAT_EQ(c.limits.low, -1.0f);
    EXPECT_FLOAT_EQ(c.limits.high, 2.0f);
}

TEST_F(SceneDocumentTest, AbsentSettingsKeepComponentDefaults) {
    Scene& scene = LoadLevel(R"({"objects": [{"id": "p", "components": [{"type": "Probe"}]}]})");
    const Probe& c = *Named(scene, "p")->GetComponent<Probe>();
    EXPECT_FLOAT_EQ(c.speed, 1.0f);
    EXPECT_EQ(c.label, "none");
    EXPECT_EQ(c.tint, Color(1.0f));
    EXPECT_FALSE(c.target);
    EXPECT_TRUE(c.waypoints.empty());
}

TEST_F(SceneDocumentTest, LoadIntoLiveSceneWakesEverythingOnceBuilt) {
    Scene& live = engine.scenes().CreateScene("live");
    const ContentLoader loader(registry);
    ContentError error;
    std::vector<GameObject*> roots;
    ASSERT_TRUE(loader.LoadInto(ContentDocument{"level.json", kLevel}, live, error, &roots)) << error.ToString();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->name(), "Level");
    EXPECT_EQ(live.objectCount(), 6);
    // Only the real build is left: the trial build's probes are gone.
    EXPECT_EQ(Probe::alive, 4);
    EXPECT_EQ(Probe::awakes, 2);
    EXPECT_TRUE(Named(live, "Cart")->GetComponent<Probe>()->targetSetAtAwake);
}

}  // namespace
