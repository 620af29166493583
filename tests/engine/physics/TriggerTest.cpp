#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using TriggerTest = PhysicsTest;

// Stays come on every step strictly between the enter and the exit.
void ExpectContiguous(const ContactProbe& p) {
    ASSERT_EQ(p.Count("TriggerEnter"), 1);
    ASSERT_EQ(p.Count("TriggerExit"), 1);
    const auto enter = p.Steps("TriggerEnter")[0];
    const auto exit = p.Steps("TriggerExit")[0];
    const auto stays = p.Steps("TriggerStay");
    ASSERT_EQ(static_cast<std::int64_t>(stays.size()), exit - enter - 1);
    for (std::size_t i = 0; i < stays.size(); ++i) EXPECT_EQ(stays[i], enter + 1 + static_cast<std::int64_t>(i));
}

TEST_F(TriggerTest, EnterOnceStayEveryStepExitOnceOnBothSides) {
    GameObject& gate = StaticBox("gate", Vec3(0, 0, 0), Vec3(2, 2, 2), true);
    auto& gateProbe = gate.AddComponent<ContactProbe>();
    GameObject& ball = Ball("ball", Vec3(0, 0, -3), 0.5f, false);
    auto& ballProbe = ball.AddComponent<ContactProbe>();
    ball.GetComponent<Rigidbody>()->SetVelocity(Vec3(0, 0, 5));  // 0.1 m per step
    Step(120);

    ExpectContiguous(gateProbe);
    ExpectContiguous(ballProbe);
    EXPECT_EQ(gateProbe.Count("TriggerEnter", "ball"), 1);
    EXPECT_EQ(ballProbe.Count("TriggerEnter", "gate"), 1);
    // Overlap spans 3 m of travel (box 2 m + ball 1 m): about 30 steps.
    EXPECT_NEAR(static_cast<double>(gateProbe.Count("TriggerStay")), 29.0, 2.0);
    EXPECT_EQ(gateProbe.Count("CollisionEnter"), 0);
    // A trigger stops nothing.
    EXPECT_NEAR(ball.transform().position().z, -3.0f + 5.0f * 120 * Time::fixedDeltaTime, 1e-3f);
}

struct PairCase {
    const char* name;
    bool moverHasBody;
    bool moverKinematic;
    bool moverIsTrigger;
    bool fixedIsTrigger;
    bool expectTrigger;
};

class TriggerPairTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

// The mover crosses the fixed volume by its transform (or its velocity when dynamic).
TEST_P(TriggerPairTest, ReportsWhenOneSideHasABody) {
    const PairCase& c = GetParam();
    GameObject& fixed = StaticBox("fixed", Vec3(0, 0, 0), Vec3(2, 2, 2), c.fixedIsTrigger);
    auto& probe = fixed.AddComponent<ContactProbe>();
    GameObject& mover = Make("mover", Vec3(0, 0, -3));
    if (c.moverHasBody) {
        RigidbodySettings s;
        s.isKinematic = c.moverKinematic;
        s.useGravity = false;
        mover.AddComponent<Rigidbody>(s);
    }
    mover.AddComponent<BoxCollider>(BoxColliderSettings{Vec3(0.0f), Vec3(1.0f), c.moverIsTrigger});
    if (c.moverHasBody && !c.moverKinematic) mover.GetComponent<Rigidbody>()->SetVelocity(Vec3(0, 0, 5));
    for (int i = 0; i < 120; ++i) {
        if (!c.moverHasBody || c.moverKinematic) mover.transform().Translate(Vec3(0, 0, 0.1f), true);
        Step();
    }
    EXPECT_EQ(probe.Count("TriggerEnter"), c.expectTrigger ? 1 : 0);
    EXPECT_EQ(probe.Count("TriggerExit"), c.expectTrigger ? 1 : 0);
    EXPECT_EQ(probe.Count("CollisionEnter"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerPairTest,
    ::testing::Values(PairCase{"dynamicSolidThroughTrigger", true, false, false, true, true},
                      PairCase{"kinematicSolidThroughTrigger", true, true, false, true, true},
                      PairCase{"kinematicTriggerOverSolid", true, true, true, false, true},
                      PairCase{"kinematicTriggerThroughTrigger", true, true, true, true, true},
                      PairCase{"staticTriggerOverStaticSolid", false, false, true, false, false},
                      PairCase{"staticSolidThroughStaticTrigger", false, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, StaticTriggerMovedByItsTransformFires) {
    GameObject& resting = Ball("resting", Vec3(0, 0, 0), 0.5f, true);
    auto& restingProbe = resting.AddComponent<ContactProbe>();
    GameObject& sweep = StaticBox("sweep", Vec3(-4, 0, 0), Vec3(1, 1, 1), true);
    auto& sweepProbe = sweep.AddComponent<ContactProbe>();
    for (int i = 0; i < 80; ++i) {
        sweep.transform().Translate(Vec3(0.1f, 0, 0), true);
        Step();
    }
    ExpectContiguous(restingProbe);
    ExpectContiguous(sweepProbe);
}

// Nothing moves for a long while (bricks resting in a lane's trigger): the overlap keeps being
// reported every step, and the first move of either side, or of a parent, is seen at once. The
// moves stay inside the trigger's bounding box, so only the contact itself tells.
TEST_F(TriggerTest, RestingOverlapsStayUntilEitherSideOrAParentMoves) {
    GameObject& lane = Make("lane", Vec3(0, 0, 0));
    lane.AddComponent<SphereCollider>(SphereColliderSettings{Vec3(0.0f), 2.0f, true});
    auto& laneProbe = lane.AddComponent<ContactProbe>();
    GameObject& wall = Make("wall", Vec3(0, 0, 0));
    GameObject& brick = scene.CreateObject("brick", &wall.transform());
    RigidbodySettings s;
    s.isKinematic = true;
    brick.AddComponent<Rigidbody>(s);
    // The brick's solid part sits on a child object.
    GameObject& part = scene.CreateObject("part", &brick.transform());
    part.AddComponent<BoxCollider>(BoxColliderSettings{Vec3(0.0f), Vec3(0.5f), false});
    Step(50);
    EXPECT_EQ(laneProbe.Count("TriggerEnter"), 1);
    EXPECT_EQ(laneProbe.Count("TriggerStay"), 49);

    // In the corner of the sphere's box: overlapping bounds, no contact.
    const Vec3 corner(1.7f);
    struct Move {
        const char* what;
        Transform* moved;
        Vec3 to;
        const char* hook;
    };
    const Move moves[] = {
        {"the body's parent moves it off", &wall.transform(), corner, "TriggerExit"},
        {"the parent brings it back", &wall.transform(), Vec3(0.0f), "TriggerEnter"},
        {"the trigger moves off", &lane.transform(), -corner, "TriggerExit"},
        {"the trigger comes back", &lane.transform(), Vec3(0.0f), "TriggerEnter"},
    };
    for (const Move& m : moves) {
        const int before = laneProbe.Count(m.hook);
        const int staysBefore = laneProbe.Count("TriggerStay");
        m.moved->SetLocalPosition(m.to);
        Step();
        EXPECT_EQ(laneProbe.Count(m.hook), before + 1) << m.what;
        Step(10);
        const bool inside = std::string(m.hook) == "TriggerEnter";
        EXPECT_EQ(laneProbe.Count("TriggerStay") - staysBefore, inside ? 10 : 0) << m.what;
    }
}

TEST_F(TriggerTest, DisablingOrDestroyingAVolumeEndsItsContacts) {
    GameObject& zone = StaticBox("zone", Vec3(0, 0, 0), Vec3(4, 4, 4), true);
    auto& zoneProbe = zone.AddComponent<ContactProbe>();
    GameObject& a = Ball("a", Vec3(0, 0, 0), 0.5f, true);
    auto& aProbe = a.AddComponent<ContactProbe>();
    GameObject& b = Ball("b", Vec3(1, 0, 0), 0.5f, true);
    auto& bProbe = b.AddComponent<ContactProbe>();
    Step(3);
    ASSERT_EQ(zoneProbe.Count("TriggerEnter"), 2);

    // The collider switched off: both sides hear the exit, once.
    a.GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(zoneProbe.Count("TriggerExit", "a"), 1);
    EXPECT_EQ(aProbe.Count("TriggerExit", "zone"), 1);
    Step(3);
    EXPECT_EQ(zoneProbe.Count("TriggerExit", "a"), 1);
    // Back on: a fresh enter.
    a.GetComponent<SphereCollider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(zoneProbe.Count("TriggerEnter", "a"), 2);

    // Deactivated object: the survivor hears the exit; the inactive object hears nothing.
    b.SetActive(false);
    EXPECT_EQ(zoneProbe.Count("TriggerExit", "b"), 1);
    EXPECT_EQ(bProbe.Count("TriggerExit"), 0);
    // Destroyed: exit at once, and nothing more afterwards.
    Engine::Get().Destroy(a);
    EXPECT_EQ(zoneProbe.Count("TriggerExit", "a"), 2);
    Step(3);
    EXPECT_EQ(zoneProbe.Count("TriggerExit"), 3);
    EXPECT_EQ(zoneProbe.log.back().hook, "TriggerExit");
    EXPECT_EQ(world().colliderCount(), 1);
}

TEST_F(TriggerTest, HookMayDestroyOrDisableVolumesWhileReportsAreDelivered) {
    GameObject& zone = StaticBox("zone", Vec3(0, 0, 0), Vec3(4, 4, 4), true);
    auto& zoneProbe = zone.AddComponent<ContactProbe>();
    std::vector<GameObject*> balls;
    for (int i = 0; i < 4; ++i) balls.push_back(&Ball("ball" + std::to_string(i), Vec3(-1.5f + i, 0, 0), 0.4f, true));
    // The first contact takes every ball away: some destroyed, some switched off.
    zoneProbe.onContact = [&](const std::string& hook, GameObject&) {
        if (hook != "TriggerEnter") return;
        for (std::size_t i = 0; i < balls.size(); ++i) {
            if (i % 2) Engine::Get().Destroy(*balls[i]);
            else balls[i]->SetActive(false);
        }
        zoneProbe.onContact = nullptr;
    };
    Step(3);
    // The enter heard is matched by one exit; volumes gone before their enter was heard
    // report neither.
    EXPECT_EQ(zoneProbe.Count("TriggerEnter", "ball0"), 1);
    EXPECT_EQ(zoneProbe.Count("TriggerExit", "ball0"), 1);
    for (int i = 1; i < 4; ++i) {
        const std::string name = "ball" + std::to_string(i);
        EXPECT_EQ(zoneProbe.Count("TriggerEnter", name), 0) << name;
        EXPECT_EQ(zoneProbe.Count("TriggerExit", name), 0) << name;
    }
    EXPECT_EQ(zoneProbe.Count("TriggerStay"), 0);
}

}  // namespace
}  // namespace physics_test
