/*
 * Steps an engine in fixed frames and checks where Jumper has put its object at chosen moments.
 * From a height of 0.5 the object reaches 2.0 after one second, is back after two and then
 * repeats, while an assigned shadow shrinks and grows with it. Each test creates its object in the
 * fixture's scene, adds the component and moves time on with Run.
 */
#include "framework/Jumper.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Scene;
using engine::Vec3;

constexpr float kJumperFrame = 0.05f;

class JumperTest : public ::testing::Test {
protected:
    // Turns seconds into whole frames. Adding 0.5 before the cast rounds to the nearest count, as
    // a quotient just under a whole number would otherwise lose a frame: 1.0 gives 20 steps, 0.95
    // gives 19.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kJumperFrame + 0.5f); i < n; ++i) engine.Step(kJumperFrame);
    }
    // Must stay above scene, which is initialised from it.
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("level", 4);
};

TEST_F(JumperTest, RisesThenFallsForEver) {
    GameObject& pickup = scene.CreateObject("pickup");
    pickup.transform().SetLocalPosition(Vec3(3, 0.5f, 7));
    pickup.AddComponent<Jumper>();
    Run(1.0f);
    EXPECT_NEAR(pickup.transform().localPosition().y, 2.0f, 1e-3f);
    Run(0.5f);
    // Half-way down with an ease-in: still close to the top.
    EXPECT_GT(pickup.transform().localPosition().y, 1.25f);
    Run(0.5f);
    EXPECT_NEAR(pickup.transform().localPosition().y, 0.5f, 1e-3f);
    Run(1.0f);
    EXPECT_NEAR(pickup.transform().localPosition().y, 2.0f, 1e-3f);
    // Only y moves; x and z keep exactly the values set at the start.
    EXPECT_EQ(pickup.transform().localPosition().x, 3.0f);
    EXPECT_EQ(pickup.transform().localPosition().z, 7.0f);
}

TEST_F(JumperTest, RiseEasesOut) {
    GameObject& pickup = scene.CreateObject("pickup");
    pickup.transform().SetLocalPosition(Vec3(0, 0.5f, 0));
    pickup.AddComponent<Jumper>();
    Run(0.5f);
    // Out-cubic at half time covers 7/8 of the way.
    EXPECT_NEAR(pickup.transform().localPosition().y, 0.5f + 1.5f * 0.875f, 0.02f);
}

TEST_F(JumperTest, ShadowShrinksAsItRises) {
    GameObject& pickup = scene.CreateObject("pickup");
    GameObject& shadow = scene.CreateObject("shadow");
    {
        // Holds back the wake until the block ends, so shadow is already set when Jumper starts.
        Engine::DeferWake defer(engine);
        pickup.AddComponent<Jumper>().shadow = shadow;
    }
    Run(1.0f);
    const Vec3 small = shadow.transform().localScale();
    EXPECT_NEAR(small.x, 0.3f, 1e-3f);
    EXPECT_NEAR(small.y, 1.0f, 1e-3f);
    EXPECT_NEAR(small.z, 0.3f, 1e-3f);
    Run(1.0f);
    EXPECT_NEAR(shadow.transform().localScale().x, 1.0f, 1e-3f);
}

TEST_F(JumperTest, DisablingPausesAndEnablingRestarts) {
    GameObject& pickup = scene.CreateObject("pickup");
    pickup.transform().SetLocalPosition(Vec3(0, 0.5f, 0));
    pickup.AddComponent<Jumper>();
    Run(0.5f);
    pickup.SetActive(false);
    // The height half-way through the rise, about 1.81 on the out-cubic curve.
    const float held = pickup.transform().localPosition().y;
    Run(1.0f);
    EXPECT_EQ(pickup.transform().localPosition().y, held);
    pickup.SetActive(true);
    // One frame of the rise covers 1 - 0.95^3, about 0.14 of the way. That gives a height near
    // 0.71, under the limit of 0.8 below.
    engine.Step(kJumperFrame);
    // From the beginning: back near the start height, not carrying on from `held`.
    EXPECT_LT(pickup.transform().localPosition().y, 0.5f + 1.5f * 0.2f);
    // One frame has already run since enabling, so 19 more complete the one-second rise.
    Run(0.95f);
    EXPECT_NEAR(pickup.transform().localPosition().y, 2.0f, 1e-3f);
}

}  // namespace
