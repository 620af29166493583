// Shows with a counting allocator (iconrush_alloc_counter) that these per-frame paths do not
// touch the heap.
#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"

using testing_support::AllocationCounter;

namespace {

using namespace engine;

TEST(AnimAllocation, RunningAnimatorsClipsAndParticlesDoNotAllocate) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("test");

    AnimatorControllerDesc d;
    d.parameters = {{"Run", AnimatorParameterType::Bool}, {"Hit", AnimatorParameterType::Trigger}};
    AnimatorControllerDesc::Layer layer;
    // Hit lasts 0.2 s and does not loop, so its exit-time transition brings the hero back to Idle.
    layer.states = {{"Idle", 1.0f}, {"Run", 1.0f}, {"Hit", 0.2f, 1.0f, false}};
    // A swinging arm while running: posing follows the clip every frame.
    layer.states[1].clip = {{"Arm", {{0.0f, {}, {-40, 0, 0}}, {0.5f, {0, 0, 0.2f}, {40, 0, 0}}, {1.0f, {}, {-40, 0, 0}}}}};
    layer.transitions = {{"Idle", "Run", {{"Run", AnimatorConditionMode::If}}},
                         {"Run", "Idle", {{"Run", AnimatorConditionMode::IfNot}}},
                         {"", "Hit", {{"Hit", AnimatorConditionMode::If}}},
                         {"Hit", "Idle", {}, true, 1.0f}};
    d.layers = {layer};
    std::string error;
    auto controller = AnimatorController::Create(d, error);
    ASSERT_TRUE(controller) << error;

    GameObject& hero = scene.CreateObject("hero");
    scene.CreateObject("Arm", &hero.transform());
    Animator& animator = hero.AddComponent<Animator>(controller);
    ParticleSystem& fx = hero.AddComponent<ParticleSystem>();
    // About 200 x 0.3 = 60 particles live at once, plus a burst of 20, far below the limit of 500.
    fx.rateOverTime = 200.0f;
    fx.burstCount = 20;
    fx.startLifetime = 0.3f;
    fx.duration = 0.5f;
    fx.maxParticles = 500;
    fx.gravityModifier = 1.0f;

    const int run = Animator::StringToHash("Run");
    const int hit = Animator::StringToHash("Hit");
    // Half a second, longer than a particle's life, so buffers can grow to their working size
    // before counting starts.
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60);  // warm-up

    AllocationCounter counter;
    for (int i = 0; i < 240; ++i) {
        // Run flips every 20 frames and Hit fires at frames 0, 45, 90 and so on, so transitions,
        // clip posing and bursts all fall inside the counted stretch.
        animator.SetBool(run, (i / 20) % 2 == 0);
        if (i % 45 == 0) animator.SetTrigger(hit);
        engine.Step(1.0f / 60);
    }
    // Read before the checks below, so that nothing they allocate is counted.
    const long counted = counter.Count();
    EXPECT_EQ(counted, 0);
    // Guards against an empty result: a system that had stopped would allocate nothing either.
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_GT(fx.particleCount(), 0);
}

}  // namespace
