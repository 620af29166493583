/*
 * Checks that physics components can be built from JSON, and that bad JSON is refused with an
 * error pointing at the field. The fixture registers the physics component types, and Load feeds a
 * text through ContentLoader into the fixture's scene. One test loads a full level, reads the
 * settings back and steps the world to see the result behave. The parameterized test wraps one
 * faulty component at a time in a small document and expects no object to remain.
 */
#include "engine/content/ContentLoader.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Ragdoll.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsComponentsTest : public PhysicsTest {
protected:
    // Must run before Load, since the loader looks up component types through this registry. The
    // member is already constructed when the body runs, although it is declared further down.
    PhysicsComponentsTest() { RegisterPhysicsComponents(registry); }

    bool Load(const std::string& text, ContentError& error) {
        return ContentLoader(registry).LoadInto(ContentDocument{"physics.json", text}, scene, error);
    }
    GameObject* Named(const std::string& name) { return scene.Find(name); }

    ComponentRegistry registry;
};

const char* kLevel = R"({ "objects": [
  { "id": "floor", "position": [0, -0.5, 0],
    "components": [ { "type": "BoxCollider", "size": [20, 1, 20] } ] },
  { "id": "ramp", "components": [ { "type": "MeshCollider", "isTrigger": true,
      "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "indices": [0, 1, 2] } ] },
  { "id": "ball", "position": [0, 3, 0], "components": [
      { "type": "Rigidbody", "mass": 2.5, "drag": 0.1, "constraints": ["FreezeRotation", "FreezePositionX"] },
      { "type": "SphereCollider", "radius": 0.5, "center": [0, 0, 0] } ] },
  { "id": "pill", "position": [5, 3, 0], "components": [
      { "type": "Rigidbody", "isKinematic": true, "useGravity": false },
      { "type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "direction": 2, "isTrigger": true } ] },
  { "id": "doll", "components": [ { "type": "Ragdoll", "parts": ["hips", "chest"] } ] },
  { "id": "hips", "parent": "doll", "position": [0, 1, 5], "components": [
      { "type": "Rigidbody", "isKinematic": true }, { "type": "SphereCollider", "radius": 0.2 } ] },
  { "id": "chest", "parent": "hips", "position": [0, 0.5, 0], "components": [
      { "type": "Rigidbody", "isKinematic": true }, { "type": "SphereCollider", "radius": 0.2 },
      { "type": "Joint", "kind": "Hinge", "connectedBody": "hips", "axis": [0, 0, 1],
        "lowerLimit": -30, "upperLimit": 60 } ] }
] })";

TEST_F(PhysicsComponentsTest, ReadsEveryComponentFromADocument) {
    ContentError error;
    ASSERT_TRUE(Load(kLevel, error)) << error.ToString();
    GameObject* ball = Named("ball");
    ASSERT_NE(ball, nullptr);
    const auto& rb = ball->GetComponent<Rigidbody>()->settings();
    EXPECT_FLOAT_EQ(rb.mass, 2.5f);
    EXPECT_FLOAT_EQ(rb.drag, 0.1f);
    // The names in the JSON array combine into one bit mask, so both flags must be set and no
    // others.
    EXPECT_EQ(rb.constraints, kFreezeRotation | kFreezePositionX);
    // The ball's JSON leaves useGravity out, so this checks the default; the pill sets it to
    // false.
    EXPECT_TRUE(rb.useGravity);
    auto* capsule = Named("pill")->GetComponent<CapsuleCollider>();
    EXPECT_TRUE(capsule->isTrigger());
    EXPECT_EQ(capsule->direction(), 2);
    EXPECT_FLOAT_EQ(capsule->height(), 1.8f);
    EXPECT_TRUE(Named("pill")->GetComponent<Rigidbody>()->isKinematic());
    ASSERT_TRUE(Named("ramp")->GetComponent<MeshCollider>()->mesh());
    EXPECT_EQ(Named("ramp")->GetComponent<MeshCollider>()->mesh()->indices.size(), 3u);
    auto* joint = Named("chest")->GetComponent<Joint>();
    EXPECT_EQ(joint->settings().kind, JointKind::Hinge);
    // The id "hips" in the JSON must end up as the Rigidbody on that very object.
    EXPECT_EQ(joint->connectedBody(), Named("hips")->GetComponent<Rigidbody>());
    EXPECT_FLOAT_EQ(joint->settings().upperLimit, 60.0f);
    auto* doll = Named("doll")->GetComponent<Ragdoll>();
    ASSERT_EQ(doll->parts().size(), 2u);
    EXPECT_EQ(doll->root(), Named("hips")->GetComponent<Rigidbody>());

    // Long enough for the ball to fall from y = 3 and settle. Freezing x and the rotation does not
    // hinder a straight drop.
    Step(120);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(world().jointCount(), 1);
}

// One faulty component: name becomes the test's suffix, component is the JSON placed in the
// components array, and field is text the error must contain.
struct BadCase {
    const char* name;
    const char* component;
    const char* field;
};

class BadPhysicsDocumentTest : public PhysicsComponentsTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadPhysicsDocumentTest, IsRefusedNamingTheField) {
    const std::string text = std::string(R"({ "objects": [ { "id": "thing", "components": [ )") + GetParam().component +
                             R"( ] } ] })";
    ContentError error;
    EXPECT_FALSE(Load(text, error));
    // A substring is enough, so the reported field may be a longer path around the name.
    EXPECT_NE(error.field.find(GetParam().field), std::string::npos) << error.ToString();
    EXPECT_EQ(error.object, "thing");
    // A refused document must leave nothing behind, not even the object that held the faulty
    // component.
    EXPECT_EQ(scene.objectCount(), 0);
}

// Each case breaks one rule: index 5 is out of range for three vertices (0 to 2), two indices do
// not make a triangle, and a misspelt key is an error rather than ignored. In the last case the id
// "thing" exists, but its object lists only a Joint. The lambda turns name into the test name, so
// names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadPhysicsDocumentTest,
    ::testing::Values(BadCase{"negativeMass", R"({ "type": "Rigidbody", "mass": -1 })", "mass"},
                      BadCase{"unknownConstraint", R"({ "type": "Rigidbody", "constraints": ["FreezeTime"] })",
                              "constraints"},
                      BadCase{"typo", R"({ "type": "BoxCollider", "sise": [1, 1, 1] })", "sise"},
                      BadCase{"zeroRadius", R"({ "type": "SphereCollider", "radius": 0 })", "radius"},
                      BadCase{"badAxis", R"({ "type": "CapsuleCollider", "direction": 3 })", "direction"},
                      BadCase{"strayIndex",
                              R"({ "type": "MeshCollider", "vertices": [[0,0,0],[1,0,0],[0,0,1]], "indices": [0, 1, 5] })",
                              "indices"},
                      BadCase{"unevenIndices",
                              R"({ "type": "MeshCollider", "vertices": [[0,0,0],[1,0,0],[0,0,1]], "indices": [0, 1] })",
                              "indices"},
                      BadCase{"jointKind", R"({ "type": "Joint", "kind": "Spring" })", "kind"},
                      BadCase{"bodyWithoutRigidbody", R"({ "type": "Joint", "connectedBody": "thing" })",
                              "connectedBody"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
