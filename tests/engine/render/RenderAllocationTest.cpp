// Shows with a counting allocator (iconrush_alloc_counter) that these per-frame paths do not
// touch the heap.
#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/ListBackend.h"

using testing_support::AllocationCounter;

namespace {

using namespace engine;

TEST(RenderAllocation, SteadySceneDrawsWithoutAllocating) {
    Engine engine;
    // A backend that draws, so the list is collected every frame.
    auto backend = std::make_unique<render_test::ListBackend>();
    const render_test::ListBackend& drawn = *backend;
    engine.System<RenderSystem>().SetBackend(std::move(backend));
    Scene& scene = engine.scenes().CreateScene("test");
    GameObject& camera = scene.CreateObject("camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    scene.CreateObject("sun").AddComponent<Light>();
    auto material = std::make_shared<Material>("Ground");
    for (int i = 0; i < 50; ++i) {
        MeshRenderer& r = scene.CreateObject("box").AddComponent<MeshRenderer>(PrimitiveType::Box);
        r.SetSharedMaterial(material);
        MaterialPropertyBlock block;
        block.SetColor("_Color", Color(0.1f * i, 0, 0, 1));
        r.SetPropertyBlock(block);
    }
    for (int i = 0; i < 5; ++i) engine.Step(1.0f / 60);  // warm-up

    std::vector<Renderer*> renderers = engine.FindObjectsOfType<Renderer>();
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color(1));
    AllocationCounter counter;
    for (int i = 0; i < 120; ++i) {
        // Objects come and go from view, and colours change through the block.
        renderers[i % 50]->gameObject().SetActive(i % 2 == 0);
        block.SetColor("_Color", Color(i / 120.0f, 0, 0, 1));
        renderers[(i + 7) % 50]->SetPropertyBlock(block);
        camera.transform().Rotate(Vec3(0, 1, 0));
        engine.Step(1.0f / 60);
    }
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_GT(drawn.lastItems, 0);
    EXPECT_EQ(Camera::main(), camera.GetComponent<Camera>());
}

}  // namespace
