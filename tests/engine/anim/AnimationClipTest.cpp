/*
 * Checks keyframe clips from three sides: sampling a clip directly, refusing badly described ones
 * while loading, and posing child objects through a running Animator. For the last, ClipPosingTest
 * builds a small rig, switches between Idle and Punch with a bool and steps the engine in exact
 * frames. A clip's positions are offsets from where the child rested, so the expected positions
 * are kRest plus the key. Targets are found by name below the animator, hidden children included,
 * but not below a child that has an Animator of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 64.0f;  // exact in binary, so clip times land on keys

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The dot product of two unit quaternions is the cosine of half the angle between them: for 90
// degrees it is 0.7071, whose arc cosine is 45, doubled to 90. The absolute value is needed
// because q and -q are the same rotation, and the minimum because rounding can push the product
// above 1, where acos gives NaN.
float AngleBetween(const Quat& a, const Quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST(AnimationClipTest, SamplesBetweenAndBeyondItsKeys) {
    std::string error;
    auto clip = AnimationClip::Create(
        {{"Arm", {{0.0f, {0, 0, 0}, {0, 0, 0}}, {0.5f, {0, 0.2f, 1}, {-90, 0, 0}}, {1.0f, {0, 0, 0}, {0, 0, 0}}}}}, 1.0f,
        error);
    ASSERT_TRUE(clip) << error;
    // At 0.25 s, halfway between the keys at 0 and 0.5, both values are half of the second key:
    // position (0, 0.1, 0.5) and pitch -45. The times -1 and 3 lie outside the keys and take the
    // first and the last one; Sample does not wrap around.
    const struct {
        float time;
        Vec3 position;
        float pitch;
    } cases[] = {{-1.0f, {0, 0, 0}, 0},    {0.0f, {0, 0, 0}, 0},   {0.25f, {0, 0.1f, 0.5f}, -45},
                 {0.5f, {0, 0.2f, 1}, -90}, {0.75f, {0, 0.1f, 0.5f}, -45}, {3.0f, {0, 0, 0}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const AnimationClip::Pose pose = clip->Sample(0, c.time);
        ExpectNear(pose.position, c.position);
        // The tolerance is wide because acos is steep near 1: a product one float step below 1
        // already reads as about 0.04 degrees.
        EXPECT_NEAR(AngleBetween(pose.rotation, QuatFromEuler({c.pitch, 0, 0})), 0.0f, 0.05f);
    }
    EXPECT_EQ(clip->FindTrack("Arm"), 0);
    EXPECT_EQ(clip->FindTrack("Leg"), -1);
}

TEST(AnimationClipTest, BadClipsAreRefusedNamingTheStateAndTrack) {
    ComponentRegistry registry;
    // No controller lookup is passed, as the documents here describe their controllers in place.
    RegisterAnimComponents(registry);
    Engine engine;
    // The state built below is 0.8 s long, so a lone key at 0.9 is refused for lying past the end,
    // with the same message as a negative time or a descending pair.
    const struct {
        const char* clip;
        const char* says;
    } cases[] = {
        {R"([{"target": "", "keys": [{"time": 0}]}])", "names no target"},
        {R"([{"target": "Arm", "keys": [{"time": 0}]}, {"target": "Arm", "keys": [{"time": 0}]}])", "'Arm': the target"},
        {R"([{"target": "Arm", "keys": []}])", "has no keys"},
        {R"([{"target": "Arm", "keys": [{"time": 0.4}, {"time": 0.2}]}])", "key 1: times must ascend"},
        {R"([{"target": "Arm", "keys": [{"time": 0.9}]}])", "key 0: times must ascend"},
        {R"([{"target": "Arm", "keys": [{"time": -0.1}]}])", "key 0: times must ascend"},
        {R"([{"target": "Arm", "keys": [{"position": [0, 1, 0]}]}])", "time"},
        {R"([{"target": "Arm", "keys": [{"time": 0, "rotation": "up"}]}])", "rotation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        // A fresh scene for each case, so that nothing from one load can affect the next.
        Scene scene{"dormant", -1};
        ContentError error;
        const std::string text = std::string(R"({"objects": [{"id": "a", "components": [{"type": "Animator",
            "controllerDesc": {"name": "Rig", "layers": [{"states": [{"name": "Punch", "length": 0.8, "clip": )") +
                                 c.clip + "}]}]}}]}]}";
        EXPECT_FALSE(ContentLoader(registry).BuildScene(ContentDocument{"rig.json", text}, scene, error));
        EXPECT_NE(error.ToString().find(c.says), std::string::npos) << error.ToString();
        // Messages about keys must also name the state; the other rows are checked for their own
        // text alone.
        if (std::string(c.says).find("key") != std::string::npos) {
            EXPECT_NE(error.ToString().find("state 'Punch'"), std::string::npos) << error.ToString();
        }
    }
}

// A rig: the animator on the root, two looks with an arm each (one hidden), and a prop with an
// animator of its own that also has a child named "Arm".
class ClipPosingTest : public ::testing::Test {
protected:
    ClipPosingTest() {
        AnimatorControllerDesc d;
        d.parameters = {{"Punch", AnimatorParameterType::Bool}};
        AnimatorControllerDesc::Layer layer;
        layer.states = {{"Idle", 1.0f}, {"Punch", 1.0f, 1.0f, false}};
        // The last key is at 0.5 s though the state lasts 1 s, so the second half tests that the
        // pose is held.
        layer.states[1].clip = {{"Arm", {{0.0f, {}, {}}, {0.5f, {0, 0, 1}, {-90, 0, 0}}}}};
        // This transition starts from any state, and its bool stays set during the punch. The held
        // pose relies on Punch not being entered again while it is already playing.
        layer.transitions = {{"", "Punch", {{"Punch", AnimatorConditionMode::If}}},
                             {"Punch", "Idle", {{"Punch", AnimatorConditionMode::IfNot}}}};
        d.layers = {layer};
        std::string error;
        controller = AnimatorController::Create(d, error);
        EXPECT_TRUE(controller) << error;

        GameObject& root = scene.CreateObject("Rig");
        GameObject& shown = scene.CreateObject("Look0", &root.transform());
        GameObject& hidden = scene.CreateObject("Look1", &root.transform());
        hidden.SetActive(false);
        arm = &Arm(shown);
        hiddenArm = &Arm(hidden);
        GameObject& prop = scene.CreateObject("Prop", &root.transform());
        // It has no controller, yet its presence alone keeps the rig's animator away from the arm
        // below.
        prop.AddComponent<Animator>();
        propArm = &Arm(prop);
        animator = &root.AddComponent<Animator>(controller);
    }
    // Puts the arm at kRest at once, before the root's animator is added, so the animator cannot
    // take another position for the rest pose.
    Transform& Arm(GameObject& parent) {
        Transform& t = scene.CreateObject("Arm", &parent.transform()).transform();
        t.SetLocalPosition(kRest);
        return t;
    }
    // Because kFrame is exact, `t` adds up without error and the number of frames is certain:
    // Run(0.25f) takes 16.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) engine.Step(kFrame);
    }

    // Not zero, so a clip that replaced the position instead of adding to it would be noticed.
    static constexpr Vec3 kRest{0.3f, 0.2f, 0.0f};
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("rig");
    std::shared_ptr<const AnimatorController> controller;
    Animator* animator = nullptr;
    Transform* arm = nullptr;
    Transform* hiddenArm = nullptr;
    Transform* propArm = nullptr;
};

TEST_F(ClipPosingTest, StatesMoveTheirChildrenFromRestAndBack) {
    // Idle has no clip, so the arm must stay where it was placed.
    Run(0.25f);
    ExpectNear(arm->localPosition(), kRest);

    animator->SetBool("Punch", true);
    Run(0.5f + kFrame);  // the transition's frame, then half a second of the punch
    ExpectNear(arm->localPosition(), kRest + Vec3(0, 0, 1));
    EXPECT_NEAR(AngleBetween(arm->localRotation(), QuatFromEuler({-90, 0, 0})), 0.0f, 0.05f);
    ExpectNear(hiddenArm->localPosition(), arm->localPosition());  // the hidden look moves too
    ExpectNear(propArm->localPosition(), kRest);                   // another animator's child does not

    Run(1.0f);  // a one-pass state holds its last key
    ExpectNear(arm->localPosition(), kRest + Vec3(0, 0, 1));

    animator->SetBool("Punch", false);
    Run(2 * kFrame);
    ExpectNear(arm->localPosition(), kRest);
    EXPECT_NEAR(AngleBetween(arm->localRotation(), Quat(1, 0, 0, 0)), 0.0f, 0.05f);
}

// A limp ragdoll moves the limbs while the animator is off; switching it on poses them again.
TEST_F(ClipPosingTest, EnablingTheAnimatorAgainRestoresThePose) {
    Run(0.25f);
    animator->SetEnabled(false);
    // Stands in for the ragdoll: a pose no clip produces, which must survive while the animator is
    // off.
    arm->SetLocalPosition({5, -1, 2});
    arm->SetLocalRotation(QuatFromEuler({0, 0, 70}));
    Run(0.25f);
    ExpectNear(arm->localPosition(), {5, -1, 2});
    animator->SetEnabled(true);
    // A single frame is enough, even though Idle itself has no clip to move the arm.
    Run(kFrame);
    ExpectNear(arm->localPosition(), kRest);
    EXPECT_NEAR(AngleBetween(arm->localRotation(), Quat(1, 0, 0, 0)), 0.0f, 0.05f);
}

TEST_F(ClipPosingTest, ANewControllerLeavesTheChildrenAtRest) {
    animator->SetBool("Punch", true);
    Run(0.5f);
    // The arms are checked without another step, so the rest pose must be restored inside this
    // call.
    animator->SetController(nullptr);
    ExpectNear(arm->localPosition(), kRest);
    ExpectNear(hiddenArm->localPosition(), kRest);
}

}  // namespace
