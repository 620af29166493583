/*
 * Exercises the animation behaviours with real animators, particles and pools stepped by the
 * engine. Two helpers build small controllers: one with three layers for the weight tests, and one
 * with an idle and a fidget state for the random value tests. Each test attaches a behaviour,
 * steps fixed frames and then reads the animator's parameters, states and weights or the pool's
 * count. Timing matters throughout, because expectations are tied to the number of frames since a
 * state was entered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/AutoDestructorFX.h"
#include "framework/AutoRandomValue.h"
#include "framework/CharacterAnimatorHashedKey.h"
#include "framework/PoolMember.h"
#include "framework/SimplePool.h"
#include "framework/WeightAdjustor.h"

namespace {

using engine::Animator;
using engine::AnimatorControllerDesc;
using engine::Engine;
using engine::GameObject;
using engine::Scene;

// Seconds per step. The frame counts below depend on it: ten steps are one second.
constexpr float kFrame = 0.1f;

TEST(CharacterAnimatorHashedKey, KeyIsTheHashOfTheMemberName) {
    // Walks the enumeration's own member list, so a newly added action is covered without touching
    // this test.
    for (const auto& member : EnumTraits<CharacterAction>::members) {
        SCOPED_TRACE(std::string(member.name));
        EXPECT_EQ(CharacterAnimatorHashedKey::ToAnimatorHashedKey(member.value), Animator::StringToHash(member.name));
        // Served again from the cache.
        EXPECT_EQ(CharacterAnimatorHashedKey::ToAnimatorHashedKey(member.value), Animator::StringToHash(member.name));
    }
    EXPECT_EQ(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Run), Animator::StringToHash("Run"));
}

// A value without a member name must still give a usable key, made from its decimal digits.
TEST(CharacterAnimatorHashedKey, ValueOutsideTheEnumerationIsNamedByItsNumber) {
    EXPECT_EQ(CharacterAnimatorHashedKey::ToAnimatorHashedKey(static_cast<CharacterAction>(42)),
              Animator::StringToHash("42"));
}

// Three layers of one looping state each (base, upper body, legs).
std::shared_ptr<const engine::AnimatorController> LayeredController() {
    AnimatorControllerDesc desc;
    desc.name = "character";
    // No transition uses this parameter, so the layers stay in Move and a weight can change only
    // through the behaviour.
    desc.parameters = {{"Run", engine::AnimatorParameterType::Bool}};
    for (const char* layer : {"Base", "Upper", "Legs"}) {
        AnimatorControllerDesc::Layer l;
        l.name = layer;
        l.states = {{"Move", 1.0f, 1.0f, true}};
        desc.layers.push_back(l);
    }
    std::string error;
    auto controller = engine::AnimatorController::Create(desc, error);
    // A failed check does not stop the helper; the caller would then receive a null controller.
    EXPECT_TRUE(controller) << error;
    return controller;
}

class AnimationBehaviourTest : public ::testing::Test {
protected:
    Engine engine;
    // The initialiser uses engine, so engine has to be declared before it.
    Scene& scene = engine.scenes().CreateScene("level", 4);
};

TEST_F(AnimationBehaviourTest, WeightAdjustorPlaysOnlyTheLegsWhileRunning) {
    GameObject& model = scene.CreateObject("model");
    Animator& animator = model.AddComponent<Animator>(LayeredController());
    model.AddComponent<WeightAdjustor>();

    struct Case {
        bool running;
        float base, upper, legs;
    };
    // With the default settings the legs are layer 2. Running comes up twice to show that the
    // weights switch back as well as over, each time within a single step.
    for (const Case& c : {Case{true, 0, 0, 1}, Case{false, 1, 1, 0}, Case{true, 0, 0, 1}}) {
        SCOPED_TRACE(c.running);
        animator.SetBool(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Run), c.running);
        engine.Step(kFrame);
        EXPECT_EQ(animator.GetLayerWeight(0), c.base);
        EXPECT_EQ(animator.GetLayerWeight(1), c.upper);
        EXPECT_EQ(animator.GetLayerWeight(2), c.legs);
    }
}

TEST_F(AnimationBehaviourTest, WeightAdjustorWithOtherLegLayerAndStateFilter) {
    GameObject& model = scene.CreateObject("model");
    Animator& animator = model.AddComponent<Animator>(LayeredController());
    // The behaviour sits on a child here, so it has to find the animator on the parent object.
    GameObject& child = scene.CreateObject("behaviour", &model.transform());
    WeightAdjustor& adjustor = child.AddComponent<WeightAdjustor>();
    // Layer 0 now plays the part of the legs, so running gives the weights 1, 0, 0 instead of 0,
    // 0, 1.
    adjustor.layerIndexLeg = 0;
    animator.SetBool("Run", true);
    engine.Step(kFrame);
    EXPECT_EQ(animator.GetLayerWeight(0), 1.0f);
    EXPECT_EQ(animator.GetLayerWeight(1), 0.0f);
    EXPECT_EQ(animator.GetLayerWeight(2), 0.0f);

    // Bound to a state the layers are not in: no change.
    adjustor.stateName = "Idle";
    // Without the filter this would turn the weights round to 0 and 1. The layers are in Move, not
    // Idle, so the values from running must remain.
    animator.SetBool("Run", false);
    engine.Step(kFrame);
    EXPECT_EQ(animator.GetLayerWeight(0), 1.0f);
    EXPECT_EQ(animator.GetLayerWeight(1), 0.0f);
}

// Idle (2 s) goes to Fidget on the trigger "Next"; Fidget goes back to Idle after one pass.
std::shared_ptr<const engine::AnimatorController> FidgetController() {
    AnimatorControllerDesc desc;
    desc.name = "idle";
    // RandomValue appears in no transition condition; it just receives the drawn number, while
    // Next causes the change of state.
    desc.parameters = {{"RandomValue", engine::AnimatorParameterType::Int},
                       {"Next", engine::AnimatorParameterType::Trigger}};
    AnimatorControllerDesc::Layer layer;
    layer.name = "Base";
    layer.states = {{"Idle", 2.0f, 1.0f, true}, {"Fidget", 0.5f, 1.0f, false}};
    AnimatorControllerDesc::Transition toFidget;
    toFidget.from = "Idle";
    toFidget.to = "Fidget";
    toFidget.conditions = {{"Next", engine::AnimatorConditionMode::If, 0.0f}};
    AnimatorControllerDesc::Transition back;
    back.from = "Fidget";
    back.to = "Idle";
    // The way back needs no parameter: an exit time of 1 is the end of the pass, 0.5 s after
    // Fidget starts.
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    layer.transitions = {toFidget, back};
    desc.layers.push_back(layer);
    std::string error;
    auto controller = engine::AnimatorController::Create(desc, error);
    EXPECT_TRUE(controller) << error;
    return controller;
}

// Pointers to components owned by the scene's object; they are valid until that object is
// destroyed.
struct Fidgeter {
    Animator* animator;
    AutoRandomValue* random;
};

Fidgeter MakeFidgeter(Scene& scene) {
    GameObject& model = scene.CreateObject("model");
    Animator& animator = model.AddComponent<Animator>(FidgetController());
    AutoRandomValue& random = model.AddComponent<AutoRandomValue>();
    random.stateName = "Idle";
    random.valueParameter = "RandomValue";
    random.minValue = 1;
    random.maxValue = 3;
    // Lies outside the range 1 to 3 and differs from the parameter's initial 0, so by default
    // nothing holds the behaviour back.
    random.stopValue = -1;
    random.transitionParameter = "Next";
    random.percentCompleteBeforeCallTrigger = 0.5f;  // 1 s into Idle
    return {&animator, &random};
}

TEST_F(AnimationBehaviourTest, AutoRandomValueDrawsAndFiresPartWayIntoItsState) {
    // A fixed seed makes the draw repeatable.
    engine::Random::Seed(11);
    Fidgeter f = MakeFidgeter(scene);
    // Idle is entered in the first frame's animation pass; the draw comes 1 s later.
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);
    // Zero cannot be drawn, so it shows that no draw has happened after ten steps. The eleventh
    // step completes the second in Idle and draws; the test then allows one more step for the
    // trigger to take the animator to Fidget.
    EXPECT_EQ(f.animator->GetInteger("RandomValue"), 0);
    EXPECT_EQ(f.animator->currentStateName(), "Idle");
    engine.Step(kFrame);
    const int drawn = f.animator->GetInteger("RandomValue");
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, 3);
    engine.Step(kFrame);
    EXPECT_EQ(f.animator->currentStateName(), "Fidget");
}

TEST_F(AnimationBehaviourTest, AutoRandomValueCoversItsRangeBothEndsIncluded) {
    std::set<int> seen;
    // Fixed seeds make the result the same on every run, and thirty draws are plenty to meet three
    // values. A range that left out its upper end would never yield 3.
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random::Seed(seed);
        Fidgeter f = MakeFidgeter(scene);
        // Called directly, this draws at once, so no frames need to be stepped to reach the
        // half-way point.
        f.random->SetTrigger();
        seen.insert(f.animator->GetInteger("RandomValue"));
        // Removes the model before the next round builds another one in the same scene.
        engine.Destroy(f.animator->gameObject());
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(AnimationBehaviourTest, AutoRandomValueHoldsAtTheStopValue) {
    Fidgeter f = MakeFidgeter(scene);
    f.animator->SetInteger("RandomValue", 7);
    // The parameter already equals the stop value before the first step. The 2.5 s that follow
    // pass the 1 s mark, yet there must be neither a draw nor a trigger.
    f.random->stopValue = 7;
    for (int i = 0; i < 25; ++i) engine.Step(kFrame);
    EXPECT_EQ(f.animator->GetInteger("RandomValue"), 7);
    EXPECT_EQ(f.animator->currentStateName(), "Idle");
}

TEST_F(AnimationBehaviourTest, AutoRandomValueStopsWhenDisabledOrTheStateIsLeft) {
    Fidgeter f = MakeFidgeter(scene);
    // One step is needed to enter Idle, which starts the wait that disabling then has to end.
    engine.Step(kFrame);
    f.random->SetEnabled(false);
    EXPECT_TRUE(f.random->shouldStop);
    // Another 1.5 s goes well past the moment at which the draw would have come.
    for (int i = 0; i < 15; ++i) engine.Step(kFrame);
    EXPECT_EQ(f.animator->GetInteger("RandomValue"), 0);
    f.random->SetEnabled(true);
    EXPECT_FALSE(f.random->shouldStop);

    // Leaving Idle before the draw cancels it.
    Fidgeter g = MakeFidgeter(scene);
    engine.Step(kFrame);
    g.animator->Play("Fidget");
    // Checked before any step: leaving the state through Play raises the flag at once.
    EXPECT_TRUE(g.random->shouldStop);
    g.animator->SetInteger("RandomValue", 0);
    // These 0.4 s are shorter than Fidget's 0.5 s, so the animator does not return to Idle and
    // start a new wait.
    for (int i = 0; i < 4; ++i) engine.Step(kFrame);
    EXPECT_EQ(g.animator->GetInteger("RandomValue"), 0);
}

TEST_F(AnimationBehaviourTest, AutoDestructorFXReturnsTheEffectWhenItHasPlayedOut) {
    // The template lives in a scene of its own, apart from the level in which its copies play.
    Scene library("templates", -1);
    GameObject& prefab = library.CreateObject("Hit");
    engine::ParticleSystem& ps = prefab.AddComponent<engine::ParticleSystem>();
    // The effect must be able to end: it does not loop, and with a rate of zero the three burst
    // particles are the only ones.
    ps.loop = false;
    ps.duration = 0.3f;
    ps.startLifetime = 0.2f;
    ps.rateOverTime = 0.0f;
    ps.burstCount = 3;
    prefab.AddComponent<AutoDestructorFX>();

    GameObject& fx = SimplePool::Spawn(prefab, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
    int frames = 0;
    // The limit ends the loop even if the effect is never handed back; the frame check below then
    // fails instead of the test hanging.
    while (fx.activeSelf() && frames < 50) {
        engine.Step(kFrame);
        ++frames;
    }
    // The burst's particles die at 0.2 s and the cycle ends at 0.3 s (three frames); the next
    // frame hands it back.
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, 5);
    // The copy was switched off and put on the stack of its prefab, not destroyed.
    EXPECT_EQ(SimplePool::GetStackCount(prefab), 1);

    // A reused copy plays again before it goes back.
    GameObject& again = SimplePool::Spawn(prefab, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
    // The same address proves that the pool reused the copy rather than making a second one.
    ASSERT_EQ(&again, &fx);
    engine.Step(kFrame);
    // Still being active after a frame shows that the finished state of the first run was not
    // carried over, which would have sent it straight back.
    EXPECT_TRUE(again.activeSelf());
    // The pool is shared by the whole process, so it is emptied while the local prefab that its
    // stacks belong to still exists.
    SimplePool::ClearAllPoolType();
}

}  // namespace
