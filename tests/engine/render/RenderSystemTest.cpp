#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

class RenderSystemTest : public ::testing::Test {
protected:
    ~RenderSystemTest() override { RenderSettings::Reset(); }

    MeshRenderer& Box(const char* name, Transform* parent = nullptr) {
        return scene.CreateObject(name, parent).AddComponent<MeshRenderer>(PrimitiveType::Box);
    }
    bool Drawn(const Renderer& r) const {
        const auto& items = engine.FindSystem<RenderSystem>()->drawList().items;
        return std::any_of(items.begin(), items.end(), [&](const DrawItem& i) { return i.renderer == &r; });
    }

    Engine engine;
    Scene& scene = engine.scenes().CreateScene("test");
};

TEST_F(RenderSystemTest, CollectsOnlyEnabledRenderersOnActiveObjects) {
    MeshRenderer& shown = Box("shown");
    MeshRenderer& disabled = Box("disabled");
    disabled.SetEnabled(false);
    MeshRenderer& inactive = Box("inactive");
    inactive.gameObject().SetActive(false);
    GameObject& hiddenParent = scene.CreateObject("parent");
    MeshRenderer& child = Box("child", &hiddenParent.transform());
    hiddenParent.SetActive(false);
    MeshRenderer& empty = scene.CreateObject("empty").AddComponent<MeshRenderer>();  // no shape
    MeshRenderer& doomed = Box("doomed");
    engine.Destroy(doomed.gameObject());
    SpriteRenderer& sprite = scene.CreateObject("sprite").AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite::FromTexture(std::make_shared<Texture>("bar", "ui/bar.png", 100, 20));

    engine.Step(1.0f / 60);
    auto& system = *engine.FindSystem<RenderSystem>();
    EXPECT_EQ(system.drawList().items.size(), 2u);
    EXPECT_TRUE(Drawn(shown));
    EXPECT_TRUE(Drawn(sprite));
    EXPECT_FALSE(Drawn(disabled) || Drawn(inactive) || Drawn(child) || Drawn(empty));
    auto& backend = static_cast<NullRenderBackend&>(system.backend());
    EXPECT_EQ(backend.lastItemCount(), 2);
    EXPECT_EQ(backend.frameCount(), 1);

    // Switching back on brings them into the next frame.
    disabled.SetEnabled(true);
    hiddenParent.SetActive(true);
    shown.SetEnabled(false);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(Drawn(disabled));
    EXPECT_TRUE(Drawn(child));
    EXPECT_FALSE(Drawn(shown));
}

TEST_F(RenderSystemTest, ItemsCarryPoseMeshAndLayer) {
    MeshRenderer& r = Box("box");
    r.gameObject().SetLayer(3);
    r.transform().SetPosition(Vec3(1, 2, 3));
    r.transform().SetLocalScale(Vec3(2));
    engine.Step(1.0f / 60);
    const DrawItem& item = engine.FindSystem<RenderSystem>()->drawList().items.at(0);
    EXPECT_EQ(item.mesh, Mesh::Primitive(PrimitiveType::Box).get());
    EXPECT_EQ(item.layer, 3);
    EXPECT_EQ(Vec3(item.localToWorld[3]), Vec3(1, 2, 3));
    EXPECT_EQ(r.bounds().size(), Vec3(2));
}

TEST_F(RenderSystemTest, CamerasByDepthLightsAndWorldSettings) {
    Camera& back = scene.CreateObject("back").AddComponent<Camera>();
    back.depth = 5.0f;
    Camera& front = scene.CreateObject("front").AddComponent<Camera>();
    front.depth = -1.0f;
    Light& sun = scene.CreateObject("sun").AddComponent<Light>();
    sun.intensity = 0.8f;
    sun.transform().SetEulerAngles(Vec3(90, 0, 0));
    auto sky = std::make_shared<Material>("Sky");
    RenderSettings::skybox = sky;
    RenderSettings::fog = true;

    RenderSystem& system = engine.System<RenderSystem>();
    system.SetScreenSize(640, 480);
    engine.Step(1.0f / 60);
    const DrawList& list = system.drawList();
    ASSERT_EQ(list.cameras.size(), 2u);
    EXPECT_EQ(list.cameras[0].camera, &front);
    EXPECT_EQ(list.cameras[1].camera, &back);
    EXPECT_EQ(list.cameras[0].pixelWidth, 640);
    ASSERT_EQ(list.lights.size(), 1u);
    EXPECT_FLOAT_EQ(list.lights[0].intensity, 0.8f);
    EXPECT_NEAR(list.lights[0].direction.y, -1.0f, 1e-5f);  // pitched 90°: shining down
    EXPECT_EQ(list.skybox, sky);
    EXPECT_TRUE(list.fog);
}

}  // namespace
