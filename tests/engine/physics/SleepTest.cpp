/*
 * Checks when resting bodies fall asleep and what wakes them: requests on the body, release from
 * kinematic, a hit, or the loss of their support. Each test builds a small scene, advances it by a
 * fixed number of steps, and reads back sleep state, positions or counted contact events. The
 * floor must exist before DropBrick is called, because that helper already steps the world while
 * the brick lands.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include <functional>

namespace physics_test {
namespace {

struct RestingBrick {
    GameObject* brick;
};

class SleepTest : public PhysicsTest {
protected:
    // A brick dropped on the floor, at rest after four seconds.
    RestingBrick DropBrick() {
        // The brick's half height is 0.5, so it starts 0.1 above a floor whose top is at 0 and
        // comes to rest with its centre near 0.5.
        GameObject& brick = Make("brick", Vec3(0, 0.6f, 0));
        brick.AddComponent<Rigidbody>();
        brick.AddComponent<BoxCollider>(BoxColliderSettings{Vec3(0.0f), Vec3(1.0f), false});
        Step(240);
        return {&brick};
    }
};

TEST_F(SleepTest, RestingBodySleepsAndEveryRequestWakesIt) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> poke;
    };
    const Case cases[] = {
        {"velocity", [](GameObject& b) { b.GetComponent<Rigidbody>()->SetVelocity(Vec3(0, 1, 0)); }},
        {"angular velocity", [](GameObject& b) { b.GetComponent<Rigidbody>()->SetAngularVelocity(Vec3(0, 2, 0)); }},
        {"force", [](GameObject& b) { b.GetComponent<Rigidbody>()->AddForce(Vec3(0, 100, 0)); }},
        {"impulse", [](GameObject& b) { b.GetComponent<Rigidbody>()->AddForce(Vec3(0, 3, 0), ForceMode::Impulse); }},
        {"torque", [](GameObject& b) { b.GetComponent<Rigidbody>()->AddTorque(Vec3(0, 50, 0)); }},
        {"teleport", [](GameObject& b) { b.transform().SetPosition(Vec3(0, 3, 0)); }},
        {"move", [](GameObject& b) { b.GetComponent<Rigidbody>()->MovePosition(Vec3(0, 3, 0)); }},
        {"gravity", [](GameObject& b) { b.GetComponent<Rigidbody>()->SetUseGravity(false); }},
    };
    StaticBox("floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20), false);
    RestingBrick r = DropBrick();
    Rigidbody& body = *r.brick->GetComponent<Rigidbody>();
    for (const Case& c : cases) {
        // Restored before every case, so the brick can land whatever the previous case did. The
        // 300 steps leave time to fall from y = 3, settle and fall asleep.
        body.SetUseGravity(true);
        Step(300);
        ASSERT_TRUE(body.isSleeping()) << c.what;
        const Vec3 at = r.brick->transform().position();
        Step(30);
        // An exact comparison on purpose: a sleeping body may not drift even slightly.
        EXPECT_EQ(r.brick->transform().position(), at) << "asleep, it stays put";
        c.poke(*r.brick);
        // A single step, so the brick is checked before it could come to rest again.
        Step();
        EXPECT_FALSE(body.isSleeping()) << c.what;
    }
}

TEST_F(SleepTest, ReleasedKinematicBrickFallsAndABodyHittingASleeperWakesIt) {
    StaticBox("floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20), false);
    RestingBrick r = DropBrick();
    Rigidbody& sleeper = *r.brick->GetComponent<Rigidbody>();
    ASSERT_TRUE(sleeper.isSleeping());

    // A brick held in its wall: kinematic and still, it sleeps too; let go, it falls.
    GameObject& held = Make("held", Vec3(5, 3, 0));
    RigidbodySettings k;
    k.isKinematic = true;
    Rigidbody& heldBody = held.AddComponent<Rigidbody>(k);
    held.AddComponent<BoxCollider>(BoxColliderSettings{Vec3(0.0f), Vec3(1.0f), false});
    Step(300);
    EXPECT_TRUE(heldBody.isSleeping());
    heldBody.SetKinematic(false);
    Step(30);
    // Half a second of free fall at ordinary gravity is about 1.2 units, which takes the brick
    // from 3 to well below this bound.
    EXPECT_LT(held.transform().position().y, 2.5f);

    // An awake ball rolling into the sleeping brick.
    GameObject& ball = Ball("ball", Vec3(-4, 0.5f, 0), 0.5f, false, true);
    // The ball's front starts at x = -3.5 and the brick's face is at -0.5. At 8 units a second the
    // gap of 3 closes in about 0.4 s, well within the 60 steps.
    ball.GetComponent<Rigidbody>()->SetVelocity(Vec3(8, 0, 0));
    Step(60);
    EXPECT_GT(r.brick->transform().position().x, 0.05f);
}

TEST_F(SleepTest, SleepingInsideATriggerStaysUntilItLeaves) {
    GameObject& zone = StaticBox("zone", Vec3(0, 0.5f, 0), Vec3(4, 2, 4), true);
    auto& zoneProbe = zone.AddComponent<ContactProbe>();
    GameObject& floor = StaticBox("floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20), false);
    auto& floorProbe = floor.AddComponent<ContactProbe>();
    RestingBrick r = DropBrick();
    Rigidbody& body = *r.brick->GetComponent<Rigidbody>();
    Step(120);
    ASSERT_TRUE(body.isSleeping());
    const int stays = zoneProbe.Count("TriggerStay");
    Step(100);
    // Exactly one stay per step, asleep or not: sleeping must neither silence the trigger nor
    // count as leaving it.
    EXPECT_EQ(zoneProbe.Count("TriggerStay"), stays + 100);
    EXPECT_EQ(zoneProbe.Count("TriggerExit"), 0);
    // Falling asleep on the floor must not end the contact and begin it anew.
    EXPECT_EQ(floorProbe.Count("CollisionEnter"), 1);
    EXPECT_EQ(floorProbe.Count("CollisionExit"), 0);

    r.brick->transform().SetPosition(Vec3(8, 0.5f, 0));
    Step();
    EXPECT_EQ(zoneProbe.Count("TriggerExit"), 1);
}

TEST_F(SleepTest, SleeperFallsWhenItsSupportMovesOrGoes) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "moved");
        GameObject& floor = StaticBox("floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20), false);
        RestingBrick r = DropBrick();
        Step(120);
        ASSERT_TRUE(r.brick->GetComponent<Rigidbody>()->isSleeping());
        if (destroy) Engine::Get().Destroy(floor);
        else floor.transform().SetPosition(Vec3(0, -0.8f, 0));
        Step(30);
        // The moved floor's top is at -0.3, so the brick settles near 0.2, below 0.45. With the
        // floor destroyed nothing stops it, and it must have passed -0.5.
        EXPECT_LT(r.brick->transform().position().y, destroy ? -0.5f : 0.45f);
        Engine::Get().Destroy(*r.brick);
        // The destroyed floor is already gone; only the moved one is left to remove, so that the
        // next round builds its scene afresh.
        if (!destroy) Engine::Get().Destroy(floor);
        Step();
    }
}

}  // namespace
}  // namespace physics_test
