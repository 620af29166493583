/*
 * Lets bodies fall, push and rest in a stepped physics world and compares where they end up with
 * worked-out positions. Tests build objects with the fixture's helpers, advance time with Step,
 * and read transforms, velocities and the events counted by ContactProbe. A step is 0.02 s, which
 * the expected distances and speeds rely on. Many tests change a trigger flag, a kinematic flag, a
 * parent or a scale midway and then step again, as the simulation has to take up such changes
 * while running.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using CollisionTest = PhysicsTest;

TEST_F(CollisionTest, VolumeSwitchedFromTriggerToSolidStartsColliding) {
    // The box is 1 m high around y = 0, so its top is at 0.5 and a resting ball of radius 0.5 has
    // its centre at y = 1.
    GameObject& floor = StaticBox("floor", Vec3(0, 0, 0), Vec3(10, 1, 10), true);
    auto& floorProbe = floor.AddComponent<ContactProbe>();
    GameObject& ball = Ball("ball", Vec3(0, 3, 0), 0.5f, false, true);
    auto& ballProbe = ball.AddComponent<ContactProbe>();
    Step(100);
    // Passable: the ball fell through with trigger reports only.
    EXPECT_LT(ball.transform().position().y, -2.0f);
    EXPECT_EQ(floorProbe.Count("TriggerEnter"), 1);
    EXPECT_EQ(floorProbe.Count("TriggerExit"), 1);
    EXPECT_EQ(floorProbe.Count("CollisionEnter"), 0);

    floor.GetComponent<BoxCollider>()->SetTrigger(false);
    ball.transform().SetPosition(Vec3(0, 3, 0));
    // The ball has been falling for 2 s, and moving its transform does not clear that speed.
    ball.GetComponent<Rigidbody>()->SetVelocity(Vec3(0.0f));
    Step(150);
    // Solid: it lands and rests on top, heard once by both sides.
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f);
    EXPECT_EQ(floorProbe.Count("CollisionEnter", "ball"), 1);
    EXPECT_EQ(ballProbe.Count("CollisionEnter", "floor"), 1);
    EXPECT_EQ(floorProbe.Count("CollisionExit"), 0);
    // Still 1 from the first fall: the solid landing adds no trigger report.
    EXPECT_EQ(floorProbe.Count("TriggerEnter"), 1);
}

TEST_F(CollisionTest, SolidSwitchedToTriggerEndsTheCollisionAndLetsThrough) {
    GameObject& floor = StaticBox("floor", Vec3(0, 0, 0), Vec3(10, 1, 10), false);
    auto& floorProbe = floor.AddComponent<ContactProbe>();
    GameObject& ball = Ball("ball", Vec3(0, 1.5f, 0), 0.5f, false, true);
    Step(60);
    // The switch below can end a collision only if one is under way, so the test stops here
    // without it.
    ASSERT_EQ(floorProbe.Count("CollisionEnter"), 1);
    floor.GetComponent<BoxCollider>()->SetTrigger(true);
    Step(100);
    // Turning the volume into a trigger ends the contact with a regular exit, so listeners that
    // pair enter with exit stay balanced.
    EXPECT_EQ(floorProbe.Count("CollisionExit"), 1);
    EXPECT_LT(ball.transform().position().y, -2.0f);
}

TEST_F(CollisionTest, KinematicBodiesMoveByTransformAndPushDynamicOnes) {
    GameObject& pusher = Make("pusher", Vec3(-3, 0, 0));
    RigidbodySettings k;
    k.isKinematic = true;
    auto& pusherBody = pusher.AddComponent<Rigidbody>(k);
    pusher.AddComponent<BoxCollider>(BoxColliderSettings{Vec3(0.0f), Vec3(1, 1, 1), false});
    GameObject& ball = Ball("ball", Vec3(0, 0, 0), 0.5f, false);
    auto& ballProbe = ball.AddComponent<ContactProbe>();
    for (int i = 0; i < 50; ++i) {
        // Each target builds on the transform, so the previous move must have been written back by
        // Step. 50 moves of 0.1 m take the pusher from x = -3 to 2.
        pusherBody.MovePosition(pusher.transform().position() + Vec3(0.1f, 0, 0));
        Step();
    }
    EXPECT_NEAR(pusher.transform().position().x, 2.0f, 1e-4f);
    // The pusher's front face ends at x = 2.5, and the ball's centre has to be beyond it.
    EXPECT_GT(ball.transform().position().x, 2.5f);
    EXPECT_EQ(ballProbe.Count("CollisionEnter", "pusher"), 1);
    // Forces mean nothing to a kinematic body.
    pusherBody.AddForce(Vec3(0, 1000, 0), ForceMode::Impulse);
    Step(5);
    EXPECT_NEAR(pusher.transform().position().y, 0.0f, 1e-6f);
}

TEST_F(CollisionTest, KinematicSwitchAtRunTime) {
    GameObject& ball = Ball("ball", Vec3(0, 5, 0), 0.5f, true, true);
    auto& body = *ball.GetComponent<Rigidbody>();
    Step(20);
    // 20 steps of gravity leave a kinematic body exactly where it was.
    EXPECT_FLOAT_EQ(ball.transform().position().y, 5.0f);
    body.SetKinematic(false);
    Step(20);
    // Let go from rest: 0.4 s of free fall.
    EXPECT_NEAR(ball.transform().position().y, 5.0f - 0.5f * 9.81f * 0.4f * 0.4f, 0.05f);
    body.SetKinematic(true);
    const float held = ball.transform().position().y;
    Step(20);
    // The ball was falling when it was switched, yet none of that speed may carry it on.
    EXPECT_FLOAT_EQ(ball.transform().position().y, held);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedSpeed;  // after one step, 10 units along z on a 2 kg body
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityByMode) {
    GameObject& ball = Ball("ball", Vec3(0, 0, 0), 0.5f, false);
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetMass(2.0f);
    // Without drag the speed has to hold, so the second check below shows whether the force acted
    // again.
    body.SetDrag(0.0f);
    Step();
    body.AddForce(Vec3(0, 0, 10), GetParam().mode);
    Step();
    EXPECT_NEAR(body.velocity().z, GetParam().expectedSpeed, 1e-4f);
    // Continuous modes last one step only.
    Step();
    EXPECT_NEAR(body.velocity().z, GetParam().expectedSpeed, 1e-4f);
}

// Force and Impulse divide by the 2 kg mass, the other two do not; Force and Acceleration are
// spread over the 0.02 s step. So 10 units give 0.1, 0.2, 5 and 10 m/s in turn.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f / 2.0f * 0.02f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10.0f * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 5.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollisionTest, ImpulseThrowsADynamicBody) {
    StaticBox("ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40), false);
    GameObject& ball = Ball("ball", Vec3(0, 0.5f, 0), 0.5f, false, true);
    auto& body = *ball.GetComponent<Rigidbody>();
    // Lets the ball settle, so the throw starts from rest at radius height.
    Step(30);
    ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    body.AddForce(Vec3(0, 6, 8), ForceMode::Impulse);  // 1 kg: 6 up, 8 forward
    float highest = 0.0f;
    // The apex comes after 6 / 9.81, or about 0.61 s, so 30 steps (0.6 s) reach almost to the top.
    for (int i = 0; i < 30; ++i) {
        Step();
        highest = std::max(highest, ball.transform().position().y);
    }
    // Apex of a 6 m/s throw: 6² / (2 g) ≈ 1.83 m above the start.
    EXPECT_NEAR(highest, 0.5f + 36.0f / (2.0f * 9.81f), 0.15f);
    // 8 m/s for 0.6 s is 4.8 m, with some allowance for losses.
    EXPECT_GT(ball.transform().position().z, 4.0f);
}

TEST_F(CollisionTest, ConstraintsFreezeAxes) {
    GameObject& ball = Ball("ball", Vec3(0, 5, 0), 0.5f, false, true);
    auto& body = *ball.GetComponent<Rigidbody>();
    // The flags combine as bits. Only y and the rotation are frozen, so x stays free to move.
    body.SetConstraints(kFreezePositionY | kFreezeRotation);
    body.AddForce(Vec3(3, 0, 0), ForceMode::VelocityChange);
    body.AddTorque(Vec3(0, 50, 0), ForceMode::Impulse);
    Step(25);
    EXPECT_FLOAT_EQ(ball.transform().position().y, 5.0f);
    // 3 m/s over 25 steps of 0.02 s is 1.5 m.
    EXPECT_NEAR(ball.transform().position().x, 1.5f, 0.05f);
    // Quat takes w first, so this is the identity: the torque has turned nothing.
    EXPECT_LT(AngleBetween(ball.transform().rotation(), Quat(1, 0, 0, 0)), 1e-3f);
}

TEST_F(CollisionTest, TransformMovedByCodeTeleportsADynamicBody) {
    GameObject& ball = Ball("ball", Vec3(0, 0, 0), 0.5f, false);
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetVelocity(Vec3(1, 0, 0));
    Step(10);
    EXPECT_NEAR(ball.transform().position().x, 0.2f, 1e-4f);
    // Written to the transform, not the body: the next step must take it as the new place and not
    // overwrite it with the simulated one.
    ball.transform().SetPosition(Vec3(10, 2, 0));
    Step();
    // The new x of 10 plus one step at 1 m/s, so the body moves on from there with its speed kept.
    EXPECT_NEAR(ball.transform().position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(ball.transform().position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

TEST_F(CollisionTest, CollidersOnChildrenShapeTheirBody) {
    // A dumbbell: body on the root, two balls on children, one on a grandchild.
    GameObject& root = Make("root", Vec3(0, 4, 0));
    RigidbodySettings s;
    // The root has no volume of its own; its shape comes entirely from the two children.
    root.AddComponent<Rigidbody>(s);
    GameObject& left = scene.CreateObject("left", &root.transform());
    left.transform().SetLocalPosition(Vec3(-1, 0, 0));
    auto& leftBall = left.AddComponent<SphereCollider>(SphereColliderSettings{Vec3(0.0f), 0.5f, false});
    GameObject& right = scene.CreateObject("right", &root.transform());
    right.transform().SetLocalPosition(Vec3(1, 0, 0));
    right.AddComponent<SphereCollider>(SphereColliderSettings{Vec3(0.0f), 0.5f, false});
    auto& rootProbe = root.AddComponent<ContactProbe>();
    auto& leftProbe = left.AddComponent<ContactProbe>();
    StaticBox("ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20), false);
    Step(150);
    // A volume on a child belongs to the nearest body found above it, here the root's.
    EXPECT_EQ(leftBall.attachedRigidbody(), root.GetComponent<Rigidbody>());
    // Rests on both balls at radius height.
    EXPECT_NEAR(root.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(left.transform().position().y, 0.5f, 0.05f);
    // The volume's object hears its own contact; the body's object hears both.
    EXPECT_EQ(leftProbe.Count("CollisionEnter", "ground"), 1);
    // Two volumes touch the same ground, and each contact is reported to the body's object by
    // itself.
    EXPECT_EQ(rootProbe.Count("CollisionEnter", "ground"), 2);
}

TEST_F(CollisionTest, VolumeFollowsTheBodyItIsParentedUnder) {
    GameObject& cart = Ball("cart", Vec3(0, 5, 0), 0.5f, false, true);
    GameObject& crate = StaticBox("crate", Vec3(3, 5, 0), Vec3(1, 1, 1), false);
    Step();
    auto* box = crate.GetComponent<BoxCollider>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    crate.transform().SetParent(&cart.transform());
    // The new parent takes effect for the volume at the next step, so the owner is checked after
    // it.
    Step();
    EXPECT_EQ(box->attachedRigidbody(), cart.GetComponent<Rigidbody>());
    Step(10);
    // Carried along as the cart falls.
    EXPECT_LT(crate.transform().position().y, 4.9f);
    crate.transform().SetParent(nullptr);
    Step();
    // Taken out of the hierarchy, the volume goes back to having no body.
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

TEST_F(CollisionTest, ScaleShapesTheVolume) {
    GameObject& floor = StaticBox("floor", Vec3(0, 0, 0), Vec3(1, 1, 1), false);
    floor.transform().SetLocalScale(Vec3(10, 2, 10));  // top at y = 1
    GameObject& ball = Ball("ball", Vec3(3, 4, 3), 0.5f, false, true);
    ball.transform().SetLocalScale(Vec3(2, 2, 2));  // radius 1
    Step(150);
    // The floor's top at y = 1 plus the scaled radius of 1.
    EXPECT_NEAR(ball.transform().position().y, 2.0f, 0.05f);
    // Rescaled at run time: the floor shrinks under the ball, which drops to the new top.
    floor.transform().SetLocalScale(Vec3(10, 1, 10));
    Step(100);
    EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.05f);
}

TEST_F(CollisionTest, MeshColliderHoldsBodies) {
    auto mesh = std::make_shared<TriangleMeshData>();
    mesh->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // Wound so that both triangles face up, towards the falling capsule.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    GameObject& level = Make("level", Vec3(0, 0, 0));
    level.AddComponent<MeshCollider>(MeshColliderSettings{mesh, false});
    auto& probe = level.AddComponent<ContactProbe>();
    GameObject& capsule = Make("capsule", Vec3(0, 3, 0));
    capsule.AddComponent<Rigidbody>();
    capsule.AddComponent<CapsuleCollider>(CapsuleColliderSettings{Vec3(0.0f), 0.5f, 2.0f, 1, false});
    // Keeps the capsule upright. Its height of 2 then puts the resting centre at y = 1; tipped
    // over, it would lie at 0.5.
    capsule.GetComponent<Rigidbody>()->SetConstraints(kFreezeRotation);
    Step(150);
    EXPECT_NEAR(capsule.transform().position().y, 1.0f, 0.05f);
    // The floor is made of two triangles, but the contact is reported once per pair of objects.
    EXPECT_EQ(probe.Count("CollisionEnter", "capsule"), 1);
}

TEST_F(CollisionTest, UnusableShapeIsIgnoredWithAWarning) {
    GameObject& level = Make("level", Vec3(0, 0, 0));
    // Default settings carry no mesh, so there is nothing to build a shape from.
    level.AddComponent<MeshCollider>();
    Step(2);
    // The collider stays registered although it has no shape to hit.
    EXPECT_EQ(world().colliderCount(), 1);
    RaycastHit hit;
    // The ray runs from y = 5 down to -5, straight through the object's position.
    EXPECT_FALSE(world().Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10.0f, hit));
}

}  // namespace
}  // namespace physics_test
