/*
 * Checks how a wall section reacts to what enters its trigger volume, how its bricks come loose
 * and what becomes of the debris. The fixture builds one wall with three kinematic bricks and
 * steps the engine once. Tests then call the wall's methods directly, let an animated fist reach
 * the volume through physics, or step released bricks through rest, stay and fade. Release shows
 * in the bricks' kinematic flags while "broken" is a separate flag on the state component, so the
 * two are checked apart: a fist changes the first and leaves the second alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "obstacles/PieceWall.h"
#include "obstacles/PieceWallControll.h"

namespace {

class PieceWallTest : public ::testing::Test {
protected:
    PieceWallTest() {
        engine::GameObject& object = scene.CreateObject("Wall");
        object.AddComponent<engine::BoxCollider>().SetTrigger(true);
        wall = &object.AddComponent<PieceWall>();
        state = &object.AddComponent<PieceWallControll>();
        wall->PieceWallControll = state;
        // Kinematic bricks hold their place as the standing wall; Released() reads this same flag.
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& brick = scene.CreateObject("Brick", &object.transform());
            engine::RigidbodySettings settings;
            settings.isKinematic = true;
            wall->listPieceWall.emplace_back(brick.AddComponent<engine::Rigidbody>(settings));
        }
        // One frame lets the components start. The test that reads wall->collider relies on it and
        // does not step again.
        engine.Step(1.0f / 60.0f);
    }
    // True only when no brick is kinematic any more, so a partly released wall counts as not
    // released.
    bool Released() const {
        for (const auto& brick : wall->listPieceWall)
            if (brick->isKinematic()) return false;
        return true;
    }

    // Must stay above scene: members are initialised in declaration order, and scene is created
    // from this engine.
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("level");
    PieceWall* wall = nullptr;
    PieceWallControll* state = nullptr;
};

TEST_F(PieceWallTest, WhatEntersDecidesByItsTag) {
    const struct {
        const char* tag;
        bool brokenBefore;
        bool released, brokenAfter;
    } cases[] = {
        {"RightHand", false, true, false},    // the punch sequence marks it broken, not the fist
        {"BotRightHand", false, true, false},
        {"Ragdoll", false, true, false},
        {"Boss", false, true, true},
        {"LeftHand", false, false, false},
        {"Player", false, false, false},
        {"RightHand", true, false, true},     // an already broken wall ignores fists ...
        {"Boss", true, false, true},          // ... and the boss
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.brokenBefore ? " on a broken wall" : ""));
        // The rows share one wall, so bricks and flag are set anew for each. Without this the
        // "Boss" row would leave loose bricks and a broken wall behind, and the "LeftHand" row
        // after it, which expects neither, would fail.
        for (const auto& brick : wall->listPieceWall) brick->SetKinematic(true);
        state->isBrooked = c.brokenBefore;
        // The body has no collider: the entry is reported by hand, so only its tag can decide the
        // outcome.
        engine::GameObject& body = scene.CreateObject("Body");
        body.SetTag(c.tag);
        wall->OnTriggerEnter(body);
        EXPECT_EQ(Released(), c.released);
        EXPECT_EQ(state->isBrooked, c.brokenAfter);
    }
}

TEST_F(PieceWallTest, StartFetchesTheVolumeAndTheEndgameBreaksTheWall) {
    EXPECT_EQ(wall->collider.Get(), wall->GetComponent<engine::Collider>());
    // Needs nothing to enter the volume and, unlike a fist, also marks the wall broken.
    wall->SetWhenendgame();
    EXPECT_TRUE(Released());
    EXPECT_TRUE(state->isBrooked);
}

// A racer's punch: its clip swings the arm forward, the fist's volume reaches into the wall's and
// the bricks come loose. Standing idle in the same place, the fist stays short of the wall.
TEST_F(PieceWallTest, APunchClipPutsTheFistIntoTheWallAndBreaksIt) {
    // With a depth of 1.4 around z = -0.2, the volume reaches from z = -0.9 to 0.5. The -0.9 is
    // the near face that the fist is measured against below.
    wall->GetComponent<engine::BoxCollider>()->SetCenter({0.0f, 1.5f, -0.2f});
    wall->GetComponent<engine::BoxCollider>()->SetSize({4.0f, 3.0f, 1.4f});

    engine::AnimatorControllerDesc desc;
    desc.parameters = {{"Punch", engine::AnimatorParameterType::Bool}};
    engine::AnimatorControllerDesc::Layer layer;
    layer.states = {{"Idle", 2.0f}, {"Punch", 0.8f}};
    // Only "Punch" has a clip: by 0.3 s the arm has moved 0.5 forward and turned -90 degrees about
    // x, which swings the hanging fist to the front.
    layer.states[1].clip = {{"RightArm", {{0.0f, {}, {}}, {0.3f, {-0.1f, 0.2f, 0.5f}, {-90, 0, 0}}}}};
    layer.transitions = {{"", "Punch", {{"Punch", engine::AnimatorConditionMode::If}}},
                         {"Punch", "Idle", {{"Punch", engine::AnimatorConditionMode::IfNot}}}};
    desc.layers = {layer};
    std::string error;
    auto controller = engine::AnimatorController::Create(desc, error);
    ASSERT_TRUE(controller) << error;

    // Where a puncher stops: its body just touching the piece's detection volume.
    engine::GameObject& racer = scene.CreateObject("Hero");
    racer.transform().SetPosition({0.0f, 0.0f, -1.65f});
    engine::GameObject& arm = scene.CreateObject("RightArm", &racer.transform());
    arm.transform().SetLocalPosition({0.34f, 1.17f, 0.0f});
    // A kinematic body follows the animated arm instead of falling under gravity.
    engine::RigidbodySettings animated;
    animated.isKinematic = true;
    arm.AddComponent<engine::Rigidbody>(animated);
    arm.AddComponent<engine::CapsuleCollider>();
    engine::GameObject& fist = scene.CreateObject("RightHand", &arm.transform());
    // The tag sits on the fist alone; the arm's own capsule carries none that the wall would react
    // to.
    fist.SetTag("RightHand");
    fist.transform().SetLocalPosition({0.0f, -0.32f, 0.05f});
    fist.AddComponent<engine::SphereCollider>(engine::SphereColliderSettings{engine::Vec3(0.0f), 0.13f, true});
    engine::Animator& animator = racer.AddComponent<engine::Animator>(controller);

    const auto run = [&](float seconds) {
        for (float t = 0.0f; t < seconds; t += engine::Time::fixedDeltaTime) engine.Step(engine::Time::fixedDeltaTime);
    };
    run(1.0f);
    EXPECT_FALSE(Released());
    // Idle, the fist is at z = -1.65 + 0.05 = -1.6. It has to stay below -0.9 - 0.13 = -1.03 so
    // that its radius does not touch the volume either.
    EXPECT_LT(fist.transform().position().z, -0.9f - 0.13f);

    animator.SetBool("Punch", true);
    // Runs past the key at 0.3 s but ends within the 0.8 s state, while the arm is stretched out.
    // The fist is then near z = -1.65 + 0.5 + 0.32 = -0.83, beyond the near face at -0.9.
    run(0.4f);
    EXPECT_GT(fist.transform().position().z, -0.9f);
    EXPECT_TRUE(Released());
    EXPECT_FALSE(state->isBrooked);  // the punch sequence marks it, not the fist
}

}  // namespace

namespace {

// Released bricks: one lies still, one keeps moving (held in the air, spun each frame).
TEST_F(PieceWallTest, SettledDebrisFadesAndIsNoLongerDrawnWhileMovingDebrisStays) {
    // Runs parallel to listPieceWall: looks[i] belongs to brick i.
    std::vector<engine::MeshRenderer*> looks;
    for (const auto& brick : wall->listPieceWall) {
        looks.push_back(&brick->gameObject().AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Box));
        engine::MaterialPropertyBlock block;
        // Starts the colour at alpha 1, so the fade can be read as a drop from a known value.
        block.SetColor(engine::Material::kColorId, engine::Color(0.8f, 0.2f, 0.1f, 1.0f));
        looks.back()->SetPropertyBlock(block);
    }
    wall->SetRigidPieceWall();
    engine::Rigidbody& still = *wall->listPieceWall[0];
    engine::Rigidbody& moving = *wall->listPieceWall[1];
    for (const auto& brick : wall->listPieceWall) brick->SetUseGravity(false);  // no floor here
    const float frame = 1.0f / 60.0f;
    // Velocities are written again before every frame, so brick 0 stays at rest and brick 1 keeps
    // rising at 2 units a second whatever the physics step did to them.
    const auto stepFor = [&](float seconds) {
        for (float t = 0.0f; t < seconds; t += frame) {
            still.SetVelocity(engine::Vec3(0.0f));
            still.SetAngularVelocity(engine::Vec3(0.0f));
            moving.SetVelocity(engine::Vec3(0.0f, 2.0f, 0.0f));
            engine.Step(frame);
        }
    };
    // Stops 0.2 s before rest and stay time are both over, when the brick must still be fully
    // opaque.
    stepFor(PieceWall::kRestSeconds + PieceWall::kStaySeconds - 0.2f);
    EXPECT_TRUE(looks[0]->enabled());
    EXPECT_FLOAT_EQ(looks[0]->ResolveColor(engine::Material::kColorId).a, 1.0f);
    // The 0.2 s left over plus half the fade bring the brick to about alpha 0.5; the bounds 0.2
    // and 0.8 leave room for frame rounding.
    stepFor(0.2f + PieceWall::kFadeSeconds * 0.5f);
    const float halfway = looks[0]->ResolveColor(engine::Material::kColorId).a;
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    // Ends about one and a half fade times after the fade began, well past its end.
    stepFor(PieceWall::kFadeSeconds);
    EXPECT_FALSE(looks[0]->enabled());
    EXPECT_TRUE(still.gameObject().activeSelf()) << "the body stays, only its look goes";
    EXPECT_TRUE(looks[1]->enabled());
    EXPECT_FLOAT_EQ(looks[1]->ResolveColor(engine::Material::kColorId).a, 1.0f);
}

}  // namespace
