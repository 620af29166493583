/*
 * Loads navigation components from JSON text and checks both the values that arrive and the
 * documents that are turned away. The fixture registers the component types before a test body
 * runs, and Load then builds objects straight into the fixture's scene. One good level is taken
 * all the way from text to an agent walking round a crate. The table of bad components shares the
 * same loading path, so a refusal must come from the field under test.
 */
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/nav/NavComponents.h"
#include "tests/engine/nav/NavFixture.h"

namespace nav_test {
namespace {

class NavComponentsTest : public NavTest {
protected:
    NavComponentsTest() { RegisterNavComponents(registry); }

    bool Load(const std::string& text, ContentError& error) {
        return ContentLoader(registry).LoadInto(ContentDocument{"nav.json", text}, scene, error);
    }
    GameObject* Named(const std::string& name) { return scene.Find(name); }

    ComponentRegistry registry;
};

// The floor quad's indices wind so that both triangles face up: 0, 2, 1 gives a normal along +y.
// The crate, 2 m high and centred at y = 1, stands on the floor right on the straight line from
// the walker at z = -8 to the goal at z = 8.
const char* kLevel = R"({ "objects": [
  { "id": "level", "components": [ { "type": "NavSurface", "agentRadius": 0.4, "cellSize": 0.2 } ] },
  { "id": "floor", "parent": "level", "components": [
      { "type": "NavGeometry", "kind": "Mesh",
        "vertices": [[-10, 0, -10], [10, 0, -10], [10, 0, 10], [-10, 0, 10]], "indices": [0, 2, 1, 0, 3, 2] } ] },
  { "id": "crate", "parent": "level", "position": [0, 1, 0], "components": [
      { "type": "NavGeometry", "size": [2, 2, 2], "walkable": false } ] },
  { "id": "walker", "position": [0, 0, -8], "components": [
      { "type": "NavAgent", "speed": 5, "acceleration": 20, "angularSpeed": 360, "radius": 0.4,
        "stoppingDistance": 0.5, "obstacleAvoidance": false, "avoidancePriority": 10 } ] }
] })";

TEST_F(NavComponentsTest, ReadsSurfacesGeometryAndAgents) {
    ContentError error;
    ASSERT_TRUE(Load(kLevel, error)) << error.ToString();
    auto* agent = Named("walker")->GetComponent<NavAgent>();
    EXPECT_FLOAT_EQ(agent->speed(), 5.0f);
    EXPECT_FLOAT_EQ(agent->settings().radius, 0.4f);
    EXPECT_FALSE(agent->settings().obstacleAvoidance);
    EXPECT_EQ(agent->settings().avoidancePriority, 10);
    EXPECT_FLOAT_EQ(Named("level")->GetComponent<NavSurface>()->settings().agentRadius, 0.4f);
    EXPECT_FALSE(Named("crate")->GetComponent<NavGeometry>()->settings().walkable);
    // The surface bakes during the first frame, so the agent has no mesh to stand on before it.
    Frames(1);
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination(Vec3(0, 0, 8)));
    // 600 frames are 10 s, ample for about 16 m at 5 m/s. Checking pathPending as well keeps a
    // path still being worked out from counting as arrival.
    RunUntil(600, [&] { return !agent->hasPath() && !agent->pathPending(); });
    // The agent halts its stoppingDistance of 0.5 m short of the goal, not on it.
    EXPECT_NEAR(Flat(agent->transform().position(), Vec3(0, 0, 8)), 0.5f, 0.1f);
}

struct BadCase {
    const char* name;
    const char* component;
    const char* field;
};

// WithParamInterface adds only the parameter, since NavComponentsTest already brings in
// ::testing::Test.
class BadNavDocumentTest : public NavComponentsTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadNavDocumentTest, IsRefusedNamingTheField) {
    const std::string text = std::string(R"({ "objects": [ { "id": "thing", "components": [ )") + GetParam().component +
                             R"( ] } ] })";
    ContentError error;
    EXPECT_FALSE(Load(text, error));
    EXPECT_NE(error.field.find(GetParam().field), std::string::npos) << error.ToString();
    // A refused document must leave nothing behind, not even the object that held the bad
    // component.
    EXPECT_EQ(scene.objectCount(), 0);
}

// Each value breaks a single rule. In strayIndex the three indices make a full triangle, but 4
// points past the only vertex.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadNavDocumentTest,
    ::testing::Values(BadCase{"negativeSpeed", R"({ "type": "NavAgent", "speed": -2 })", "speed"},
                      BadCase{"priority", R"({ "type": "NavAgent", "avoidancePriority": 100 })", "avoidancePriority"},
                      BadCase{"cellSize", R"({ "type": "NavSurface", "cellSize": 0 })", "cellSize"},
                      BadCase{"meshWithoutTriangles", R"({ "type": "NavGeometry", "kind": "Mesh" })", "vertices"},
                      BadCase{"strayIndex", R"({ "type": "NavGeometry", "kind": "Mesh", "vertices": [[0,0,0]], "indices": [0, 0, 4] })",
                              "indices"},
                      BadCase{"kind", R"({ "type": "NavGeometry", "kind": "Sphere" })", "kind"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nav_test
