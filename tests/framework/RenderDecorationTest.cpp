/*
 * Tests four components that change how an object is drawn: a colour setter, a material value that
 * swings between bounds, a texture scroller and a cooldown bar. The fixture's renderers have two
 * slots sharing one material, so a test can tell a change in the property block or in a slot's own
 * copy from a change in the shared material. Material components are set up inside a DeferWake
 * block, which holds back their start until their fields are set. The tests then read the result
 * from the renderer, stepping the engine first where the effect builds up over frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/AutoScrollUV.h"
#include "framework/CooldownSprite.h"
#include "framework/MaterialModifier.h"
#include "framework/MaterialValueModifier.h"

namespace {

using engine::Color;
using engine::Engine;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

constexpr int kColor = engine::Shader::PropertyToID("_Color");

class RenderDecorationTest : public ::testing::Test {
protected:
    // A renderer with two slots of one shared material each.
    engine::MeshRenderer& Renderer(GameObject& obj) {
        auto& renderer = obj.AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Box);
        renderer.SetSharedMaterials({shared, shared});
        return renderer;
    }

    Engine engine;
    Scene& scene = engine.scenes().CreateScene("level", 4);
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>("Shared");
};

TEST_F(RenderDecorationTest, MaterialModifierDefaultsToTheLongStandingNumbers) {
    MaterialModifier modifier;
    EXPECT_TRUE(modifier.isRandom);
    const Color expected = engine::HSVToRGB(0.0f, 25.0f, 87.0f);
    EXPECT_EQ(modifier.mainColor, expected);
}

TEST_F(RenderDecorationTest, MaterialModifierSetsTheFixedColourInThePropertyBlock) {
    GameObject& obj = scene.CreateObject("block");
    {
        Engine::DeferWake defer(engine);
        Renderer(obj);
        MaterialModifier& modifier = obj.AddComponent<MaterialModifier>();
        // Turns off the random hue, so the colour checked below is exactly the one set here.
        modifier.isRandom = false;
        modifier.mainColor = Color(0.2f, 0.4f, 0.6f, 1.0f);
    }
    const auto& renderer = *obj.GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer.propertyBlock().GetColor(kColor), Color(0.2f, 0.4f, 0.6f, 1.0f));
    // The shared material keeps its colour and slot 0 gets no copy of its own, so the new colour
    // lives in the property block alone.
    EXPECT_EQ(shared->color(), Color(1.0f));
    EXPECT_FALSE(renderer.IsInstance(0));
}

TEST_F(RenderDecorationTest, MaterialModifierRandomHueKeepsSaturationAndValue) {
    std::set<int> hueBuckets;
    // One object shows only one hue, so forty are made, each with its own seed. The seed is set
    // before the object wakes, when the hue is drawn.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        GameObject& obj = scene.CreateObject("block");
        {
            Engine::DeferWake defer(engine);
            Renderer(obj);
            // isRandom is on by default. The hue of 0 given here is replaced, while the saturation
            // of 0.25 and the value of 0.87 must come through.
            obj.AddComponent<MaterialModifier>().mainColor = engine::HSVToRGB(0.0f, 0.25f, 0.87f);
        }
        float h, s, v;
        engine::RGBToHSV(obj.GetComponent<engine::MeshRenderer>()->propertyBlock().GetColor(kColor), h, s, v);
        EXPECT_NEAR(s, 0.25f, 1e-4f);
        EXPECT_NEAR(v, 0.87f, 1e-4f);
        // Sorts hues into quarters: 0.6 gives 2.4 and so bucket 2. Hues below 1 fill buckets 0 to
        // 3, so four buckets mean that every quarter was hit.
        hueBuckets.insert(static_cast<int>(h * 4.0f));
        engine.Destroy(obj);
    }
    EXPECT_GE(hueBuckets.size(), 4u);
}

TEST_F(RenderDecorationTest, MaterialValueModifierPingPongsBetweenItsBounds) {
    // Set before the component wakes, because the swing starts from the value found in the
    // material.
    shared->SetFloat("_Cutoff", 0.25f);
    GameObject& obj = scene.CreateObject("glow");
    engine::MeshRenderer* renderer = nullptr;
    {
        Engine::DeferWake defer(engine);
        renderer = &Renderer(obj);
        MaterialValueModifier& m = obj.AddComponent<MaterialValueModifier>();
        m.targetMaterialSlot = 1;
        m.propertyName = "_Cutoff";
        m.valueMin = 0.0f;
        m.valueMax = 0.5f;
        m.speed = 0.1f;
    }
    // Start reads 0.25; each frame adds the speed, flipping it at a bound.
    const std::vector<float> expected = {0.35f, 0.45f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f, 0.0f, 0.1f};
    // At the top, 0.45 + 0.1 passes 0.5, is held there and turns back, so 0.4 follows. At the
    // bottom, 0.1 - 0.1 gives 0.0 without turning; the next frame would pass the bound, is held at
    // 0.0 and turns, and only then comes 0.1.
    for (float value : expected) {
        // The speed counts per frame, not per second: a step of 1/60 still moves the value by the
        // full 0.1.
        engine.Step(1.0f / 60);
        EXPECT_NEAR(renderer->materialAt(1)->GetFloat("_Cutoff"), value, 1e-5f);
    }
    // Only slot 1's own copy changed.
    EXPECT_EQ(shared->GetFloat("_Cutoff"), 0.25f);
    EXPECT_FALSE(renderer->IsInstance(0));
}

TEST_F(RenderDecorationTest, AutoScrollUVScrollsFromTheCurrentOffset) {
    shared->SetMainTextureOffset(Vec2(0.5f, 0.0f));
    GameObject& obj = scene.CreateObject("water");
    engine::MeshRenderer* renderer = nullptr;
    {
        Engine::DeferWake defer(engine);
        renderer = &Renderer(obj);
        obj.AddComponent<AutoScrollUV>().scrollSpeed = Vec2(0.1f, -0.2f);
    }
    // Four steps of 0.25 make one second of scrolling: x goes from 0.5 to 0.6 and y from 0 to
    // -0.2.
    for (int i = 0; i < 4; ++i) engine.Step(0.25f);
    const Vec2 offset = renderer->materialAt(0)->mainTextureOffset();
    EXPECT_NEAR(offset.x, 0.6f, 1e-5f);
    EXPECT_NEAR(offset.y, -0.2f, 1e-5f);
    // The scroll went into the renderer's own copy of the material, so others using the shared one
    // do not move.
    EXPECT_EQ(shared->mainTextureOffset(), Vec2(0.5f, 0.0f));
}

TEST_F(RenderDecorationTest, CooldownSpriteSetValueClampsTheWidth) {
    GameObject& obj = scene.CreateObject("cooldown");
    auto& bar = scene.CreateObject("bar", &obj.transform()).AddComponent<engine::SpriteRenderer>();
    CooldownSprite& cooldown = obj.AddComponent<CooldownSprite>();
    cooldown.cooldownBar = bar;
    // Pairs of the value given and the width expected: 1.7 is held to 1.0 and -0.3 to 0.0.
    const std::vector<std::pair<float, float>> cases = {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f},
                                                        {1.7f, 1.0f}, {-0.3f, 0.0f}, {0.25f, 0.25f}};
    for (const auto& [percent, width] : cases) {
        cooldown.SetValue(percent);
        EXPECT_EQ(bar.size, Vec2(width, 1.0f)) << percent;
    }
}

TEST_F(RenderDecorationTest, CooldownSpriteFacesTheGameCamera) {
    GameObject& cameraObject = scene.CreateObject("camera");
    cameraObject.SetTag("MainCamera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    cameraObject.transform().SetPosition(Vec3(0, 10, -10));
    cameraObject.transform().SetEulerAngles(Vec3(40, 15, 0));

    GameObject& obj = scene.CreateObject("cooldown");
    obj.transform().SetPosition(Vec3(3, 1, 5));
    CooldownSprite& cooldown = obj.AddComponent<CooldownSprite>();
    // mainCamera was left unset, so the component has to find the camera itself by the end of this
    // step.
    engine.Step(1.0f / 60);
    EXPECT_EQ(cooldown.mainCamera.Get(), &camera);
    // Compares whole rotations: the object turns parallel to the camera and does not aim at its
    // position.
    EXPECT_NEAR(engine::AngleBetween(obj.transform().rotation(), cameraObject.transform().rotation()), 0.0f, 0.01f);

    // A second turn shows that the rotation is followed on later frames too, not just taken once
    // at the start.
    cameraObject.transform().SetEulerAngles(Vec3(10, -30, 0));
    engine.Step(1.0f / 60);
    EXPECT_NEAR(engine::AngleBetween(obj.transform().rotation(), cameraObject.transform().rotation()), 0.0f, 0.01f);
}

}  // namespace
