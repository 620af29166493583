/*
 * Steps a small scene by fixed quarter-second frames and checks the components that dress a level:
 * a random choice among variants, a steady spin, a stored placement and a sideways sway. Each test
 * builds its objects in the fixture's scene, sets the component's fields, and then lets
 * Engine::Step or a switch of the active state run it. The random generator and the clock are
 * reached through static members rather than the fixture, so tests that depend on a draw or on the
 * time scale set them before stepping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/ObstacleAnimation.h"
#include "framework/PresetPositioner.h"
#include "framework/RandomActive.h"
#include "framework/Spinner.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Scene;
using engine::Vec3;

constexpr float kDecorationFrame = 0.25f;

class DecorationTest : public ::testing::Test {
protected:
    // Must be declared before scene, whose initialiser calls into it.
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("level", 4);
};

TEST_F(DecorationTest, RandomActiveLeavesExactlyOneVariantOn) {
    std::set<int> picked;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Seeded before the step that makes the pick, so each round is repeatable and the 40 seeds
        // together must reach all three variants.
        engine::Random::Seed(seed);
        GameObject& root = scene.CreateObject("variants");
        RandomActive& random = root.AddComponent<RandomActive>();
        std::vector<GameObject*> variants;
        for (int i = 0; i < 3; ++i) {
            variants.push_back(&scene.CreateObject("v", &root.transform()));
            random.gameObjects.emplace_back(*variants.back());
        }
        engine.Step(kDecorationFrame);
        int on = 0;
        for (int i = 0; i < 3; ++i)
            if (variants[static_cast<std::size_t>(i)]->activeSelf()) {
                ++on;
                picked.insert(i);
            }
        EXPECT_EQ(on, 1);
        // Removes this round's objects before the next seed, so old variants don't pile up in the
        // scene.
        engine.Destroy(root);
    }
    EXPECT_EQ(picked, (std::set<int>{0, 1, 2}));
}

// With a seed of its own the pick leaves the game's generator untouched, and the same seed
// always picks the same variant; seeds differ in their picks.
TEST_F(DecorationTest, RandomActiveWithASeedDrawsApartFromTheGame) {
    std::set<int> picked;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        // Two rounds with the same seed, one slot each. A slot left at -1 means no variant was on,
        // and the final set comparison would then fail.
        int pickOf[2] = {-1, -1};
        for (int& pick : pickOf) {
            engine::Random::Seed(5);
            GameObject& root = scene.CreateObject("variants");
            RandomActive& random = root.AddComponent<RandomActive>();
            random.seed = seed;
            std::vector<GameObject*> variants;
            for (int i = 0; i < 3; ++i) {
                variants.push_back(&scene.CreateObject("v", &root.transform()));
                random.gameObjects.emplace_back(*variants.back());
            }
            engine.Step(kDecorationFrame);
            for (int i = 0; i < 3; ++i)
                if (variants[static_cast<std::size_t>(i)]->activeSelf()) pick = i;
            // The first number drawn after the step is compared with the first one after a fresh
            // Seed(5). They agree only if the component took nothing from the shared generator.
            const std::uint32_t next = engine::Random::NextU32();
            engine::Random::Seed(5);
            EXPECT_EQ(next, engine::Random::NextU32()) << "the game's generator was drawn from";
            engine.Destroy(root);
        }
        EXPECT_EQ(pickOf[0], pickOf[1]);
        picked.insert(pickOf[0]);
    }
    EXPECT_EQ(picked, (std::set<int>{0, 1, 2}));
}

// Has no expectation: it passes if a step with an empty list completes.
TEST_F(DecorationTest, RandomActiveWithNoVariantsDoesNothing) {
    scene.CreateObject("empty").AddComponent<RandomActive>();
    engine.Step(kDecorationFrame);
}

TEST_F(DecorationTest, SpinnerTurnsAtItsRateFromTheCurrentAngles) {
    GameObject& obj = scene.CreateObject("spin");
    obj.transform().SetEulerAngles(Vec3(0, 10, 0));
    obj.AddComponent<Spinner>();
    for (int i = 0; i < 3; ++i) engine.Step(kDecorationFrame);
    // The default rate is 120 degrees a second about y, so three frames add 90 to the starting 10
    // and give 100. Rotations are compared by the angle between them because different Euler
    // angles can describe the same turn.
    const engine::Quat expected = engine::QuatFromEuler(Vec3(0, 10 + 3 * 120 * kDecorationFrame, 0));
    EXPECT_NEAR(engine::AngleBetween(obj.transform().rotation(), expected), 0.0f, 0.05f);
}

TEST_F(DecorationTest, SpinnerStopsWithTheClock) {
    GameObject& obj = scene.CreateObject("spin");
    obj.AddComponent<Spinner>().rotationSpeed = Vec3(0, 0, 90);
    // With a time scale of 0 the step advances no game time. At normal speed this frame would turn
    // the object by 90 * 0.25 = 22.5 degrees.
    engine::Time::timeScale = 0.0f;
    engine.Step(kDecorationFrame);
    EXPECT_NEAR(engine::AngleBetween(obj.transform().rotation(), engine::Quat(1, 0, 0, 0)), 0.0f, 0.05f);
}

TEST_F(DecorationTest, PresetPositionerRestoresOnEnableWhenSet) {
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().SetPosition(Vec3(10, 0, 0));
    GameObject& obj = scene.CreateObject("obj", &parent.transform());
    obj.transform().SetLocalPosition(Vec3(1, 2, 3));
    obj.transform().SetLocalScale(Vec3(2));
    PresetPositioner& preset = obj.AddComponent<PresetPositioner>();
    // Records the local values by default: (1, 2, 3), although the parent at x = 10 puts the
    // object at x = 11 in the world.
    preset.SetPosition();
    EXPECT_EQ(preset.presetPosition, Vec3(1, 2, 3));
    EXPECT_EQ(preset.presetScale, Vec3(2));

    // Moves the object off the stored placement, so that a restore can be told from no change.
    // Switching it off and on is what triggers the enable step.
    obj.transform().SetLocalPosition(Vec3(0));
    obj.transform().SetLocalScale(Vec3(1));
    obj.SetActive(false);
    obj.SetActive(true);
    EXPECT_EQ(obj.transform().localPosition(), Vec3(0));  // canSet is off

    preset.canSet = true;
    obj.SetActive(false);
    obj.SetActive(true);
    EXPECT_EQ(obj.transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(obj.transform().localScale(), Vec3(2));
}

TEST_F(DecorationTest, PresetPositionerInWorldSpace) {
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().SetPosition(Vec3(10, 0, 0));
    GameObject& obj = scene.CreateObject("obj", &parent.transform());
    obj.transform().SetLocalPosition(Vec3(1, 0, 0));
    PresetPositioner& preset = obj.AddComponent<PresetPositioner>();
    preset.isLocally = false;
    preset.canSet = true;
    preset.SetPosition();
    EXPECT_EQ(preset.presetPosition, Vec3(11, 0, 0));
    // Moving the parent takes the object to x = 1 in the world. ResetPosition must bring it back
    // to the stored 11 whatever the parent has done since.
    parent.transform().SetPosition(Vec3(0));
    preset.ResetPosition();
    EXPECT_EQ(obj.transform().position(), Vec3(11, 0, 0));
}

TEST_F(DecorationTest, ObstacleAnimationSwaysAcrossTheTrack) {
    engine::Random::Seed(3);
    GameObject& obj = scene.CreateObject("saw");
    obj.transform().SetPosition(Vec3(5, 1, 40));
    ObstacleAnimation& sway = obj.AddComponent<ObstacleAnimation>();
    for (int i = 0; i < 5; ++i) {
        engine.Step(kDecorationFrame);
        EXPECT_GE(sway.randomOffset, 0.0f);
        EXPECT_LE(sway.randomOffset, 2.0f);
        // The offset is random, so the expected value is built from the one the component drew,
        // using the clock as it stands after the step. The sway replaces x outright, so the
        // starting 5 has no part in it, while y and z keep their values.
        const float expected =
            static_cast<float>(std::sin(engine::Time::time * sway.speed + sway.randomOffset)) * sway.strength;
        const Vec3 p = obj.transform().position();
        EXPECT_NEAR(p.x, expected, 1e-4f);
        EXPECT_EQ(p.y, 1.0f);
        EXPECT_EQ(p.z, 40.0f);
    }
}

}  // namespace
