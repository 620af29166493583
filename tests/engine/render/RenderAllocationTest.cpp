// Replaces the global allocation functions of this test binary with counting ones, to show
// that a steady scene is collected and drawn without touching the heap. All forms
// are replaced so that allocation and release always pair up (sanitizers check that).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + align - 1) / align * align;
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

void* AllocateOrThrow(std::size_t size) {
    if (void* memory = Allocate(size)) return memory;
    throw std::bad_alloc();
}

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
    if (void* memory = AllocateAligned(size, alignment)) return memory;
    throw std::bad_alloc();
}

// Counts the allocations made while it lives.
class AllocationCounter {
public:
    AllocationCounter() {
        allocations = 0;
        counting = true;
    }
    ~AllocationCounter() { counting = false; }
    long Count() const { return allocations.load(); }
};

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAlignedOrThrow(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAlignedOrThrow(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using namespace engine;

TEST(RenderAllocation, SteadySceneDrawsWithoutAllocating) {
    Engine engine;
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
    EXPECT_EQ(Camera::main(), camera.GetComponent<Camera>());
}

}  // namespace
