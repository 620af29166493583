/*
 * Checks which components the render system puts into a frame's draw list and what each entry
 * carries. A test builds a scene through the fixture, steps the engine once per frame, then reads
 * the list back from the system and, in places, the counters of a list backend. Changes made
 * between steps are expected to show in the next frame's list. The render settings are static, so
 * the fixture resets them when a test ends.
 */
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
#include "engine/render/TextMesh.h"
#include "tests/engine/render/ListBackend.h"

using namespace engine;

namespace {

// Each test gets its own engine and scene with a ListBackend already installed, so a single Step
// is enough to fill the draw list.
class RenderSystemTest : public ::testing::Test {
protected:
    RenderSystemTest() {
        auto owned = std::make_unique<render_test::ListBackend>();
        // The raw pointer is taken before the move, because ownership passes to the render system
        // and `owned` is null afterwards. It is valid only while that backend stays installed.
        backend = owned.get();
        engine.System<RenderSystem>().SetBackend(std::move(owned));
    }
    // The settings outlive the engine, so a sky or fog set by one test would otherwise show up in
    // the next.
    ~RenderSystemTest() override { RenderSettings::Reset(); }

    MeshRenderer& Box(const char* name, Transform* parent = nullptr) {
        return scene.CreateObject(name, parent).AddComponent<MeshRenderer>(PrimitiveType::Box);
    }
    bool Drawn(const Renderer& r) const {
        // Matches by address, so it tells whether this very renderer was listed, not merely one
        // with the same mesh.
        const auto& items = engine.FindSystem<RenderSystem>()->drawList().items;
        return std::any_of(items.begin(), items.end(), [&](const DrawItem& i) { return i.renderer == &r; });
    }

    // The engine must be declared before `scene`: members are initialised in this order, and the
    // scene is created through the engine.
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("test");
    render_test::ListBackend* backend = nullptr;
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
    // The destroyed box is not asked about by reference further down; the total item count shows
    // that it is gone.
    engine.Destroy(doomed.gameObject());
    SpriteRenderer& sprite = scene.CreateObject("sprite").AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite::FromTexture(std::make_shared<Texture>("bar", "ui/bar.png", 100, 20));

    engine.Step(1.0f / 60);
    auto& system = *engine.FindSystem<RenderSystem>();
    // Only the plain box and the sprite qualify. The disabled, inactive, parent-hidden, shapeless
    // and destroyed ones would each raise this count.
    EXPECT_EQ(system.drawList().items.size(), 2u);
    EXPECT_TRUE(Drawn(shown));
    EXPECT_TRUE(Drawn(sprite));
    EXPECT_FALSE(Drawn(disabled) || Drawn(inactive) || Drawn(child) || Drawn(empty));
    EXPECT_EQ(backend->lastItems, 2);
    EXPECT_EQ(backend->draws, 1);

    // Switching back on brings them into the next frame.
    disabled.SetEnabled(true);
    // The child itself was never switched off, so activating the parent is enough to bring it
    // back.
    hiddenParent.SetActive(true);
    shown.SetEnabled(false);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(Drawn(disabled));
    EXPECT_TRUE(Drawn(child));
    EXPECT_FALSE(Drawn(shown));
}

TEST_F(RenderSystemTest, TextsAreCollectedLikeRenderers) {
    TextMesh& counter = scene.CreateObject("counter").AddComponent<TextMesh>("X3");
    counter.transform().SetPosition(Vec3(1, 2, 3));
    counter.gameObject().SetLayer(5);
    // No text is set, so this one must be left out although it is enabled and active.
    TextMesh& empty = scene.CreateObject("empty").AddComponent<TextMesh>();
    TextMesh& hidden = scene.CreateObject("hidden").AddComponent<TextMesh>("-2");
    hidden.gameObject().SetActive(false);
    TextMesh& doomed = scene.CreateObject("doomed").AddComponent<TextMesh>("-1");
    engine.Destroy(doomed.gameObject());

    engine.Step(1.0f / 60);
    // Held by reference across both steps, so the later checks read the list as refilled by the
    // second frame.
    const auto& texts = engine.FindSystem<RenderSystem>()->drawList().texts;
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, &counter);
    // Column 3 of the matrix holds the translation, which is the world position.
    EXPECT_EQ(Vec3(texts[0].localToWorld[3]), Vec3(1, 2, 3));
    EXPECT_EQ(texts[0].layer, 5);

    // Set later or shown again, they are drawn the next frame.
    empty.SetText("X", 12);
    hidden.gameObject().SetActive(true);
    counter.SetEnabled(false);
    engine.Step(1.0f / 60);
    // The two are `empty`, which now has text, and `hidden`, which is active again; the disabled
    // counter has dropped out.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].text != &counter && texts[1].text != &counter);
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
    // The box primitive has sides of 1, so a scale of 2 gives bounds of 2 on each axis.
    EXPECT_EQ(r.bounds().size(), Vec3(2));
}

TEST_F(RenderSystemTest, MovedRenderersAndOnlyThoseGetANewWorldMatrix) {
    GameObject& parent = scene.CreateObject("parent");
    MeshRenderer& child = Box("child", &parent.transform());
    child.transform().SetLocalPosition(Vec3(0, 1, 0));
    MeshRenderer& still = Box("still");
    still.transform().SetPosition(Vec3(5, 0, 0));
    const auto worldOf = [&](const Renderer& r) {
        for (const DrawItem& i : engine.FindSystem<RenderSystem>()->drawList().items)
            if (i.renderer == &r) return Vec3(i.localToWorld[3]);
        // Stands for "not in the list". No expected position in this test equals (-1, -1, -1), so
        // a missing renderer fails the comparison.
        return Vec3(-1.0f);
    };
    engine.Step(1.0f / 60);
    EXPECT_EQ(worldOf(child), Vec3(0, 1, 0));
    // The parent moves: the child's drawing follows in the next frame.
    parent.transform().SetPosition(Vec3(0, 0, 7));
    engine.Step(1.0f / 60);
    // The child's own offset (0, 1, 0) plus the parent's (0, 0, 7). Only the parent was touched,
    // so a matrix cached on the child's own changes alone would still say (0, 1, 0).
    EXPECT_EQ(worldOf(child), Vec3(0, 1, 7));
    EXPECT_EQ(worldOf(still), Vec3(5, 0, 0));
    child.transform().SetLocalScale(Vec3(3));
    engine.Step(1.0f / 60);
    // Column 0 is the object's x axis in world space, and its length is the scale. Item 0 is the
    // child, as the renderer created first.
    EXPECT_EQ(Vec3(engine.FindSystem<RenderSystem>()->drawList().items.at(0).localToWorld[0]), Vec3(3, 0, 0));
}

TEST_F(RenderSystemTest, TheNullBackendAsksForNothingAndGetsNoList) {
    Box("box");
    RenderSystem& system = engine.System<RenderSystem>();
    engine.Step(1.0f / 60);
    ASSERT_EQ(system.drawList().items.size(), 1u);
    // This destroys the ListBackend, so the fixture's `backend` pointer must not be used from here
    // on.
    system.SetBackend(nullptr);  // back to the null backend
    engine.Step(1.0f / 60);
    // The previous frame left one item in the list; it has to be emptied, not kept as a stale
    // picture.
    EXPECT_TRUE(system.drawList().items.empty());
    // The count starts with the newly installed null backend, which has seen just the second step.
    EXPECT_EQ(static_cast<NullRenderBackend&>(system.backend()).frameCount(), 1);
    // Collecting on request still works, for whoever needs the scene's drawing once.
    DrawList list;
    system.Collect(list);
    EXPECT_EQ(list.items.size(), 1u);
}

TEST_F(RenderSystemTest, CamerasByDepthLightsAndWorldSettings) {
    Camera& back = scene.CreateObject("back").AddComponent<Camera>();
    // The camera with the higher depth is created first, so creation order alone would give the
    // wrong sequence.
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
    // Set before the step, because the cameras' pixel sizes are worked out while the frame is
    // collected.
    system.SetScreenSize(640, 480);
    engine.Step(1.0f / 60);
    const DrawList& list = system.drawList();
    ASSERT_EQ(list.cameras.size(), 2u);
    // Ascending depth: -1 comes before 5, so the camera with the higher depth draws later and ends
    // up on top.
    EXPECT_EQ(list.cameras[0].camera, &front);
    EXPECT_EQ(list.cameras[1].camera, &back);
    // The camera keeps its default rectangle, which covers the full width of 640.
    EXPECT_EQ(list.cameras[0].pixelWidth, 640);
    ASSERT_EQ(list.lights.size(), 1u);
    EXPECT_FLOAT_EQ(list.lights[0].intensity, 0.8f);
    EXPECT_NEAR(list.lights[0].direction.y, -1.0f, 1e-5f);  // pitched 90°: shining down
    EXPECT_EQ(list.skybox, sky);
    EXPECT_TRUE(list.fog);
}

}  // namespace
