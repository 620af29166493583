// Replaces the global allocation functions of this test binary with counting ones, to show
// that playing animators and particle systems never touch the heap once they run. All forms
// are replaced so that allocation and release always pair up (sanitizers check that).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"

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

TEST(AnimAllocation, RunningAnimatorsAndParticlesDoNotAllocate) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("test");

    AnimatorControllerDesc d;
    d.parameters = {{"Run", AnimatorParameterType::Bool}, {"Hit", AnimatorParameterType::Trigger}};
    AnimatorControllerDesc::Layer layer;
    layer.states = {{"Idle", 1.0f}, {"Run", 1.0f}, {"Hit", 0.2f, 1.0f, false}};
    layer.transitions = {{"Idle", "Run", {{"Run", AnimatorConditionMode::If}}},
                         {"Run", "Idle", {{"Run", AnimatorConditionMode::IfNot}}},
                         {"", "Hit", {{"Hit", AnimatorConditionMode::If}}},
                         {"Hit", "Idle", {}, true, 1.0f}};
    d.layers = {layer};
    std::string error;
    auto controller = AnimatorController::Create(d, error);
    ASSERT_TRUE(controller) << error;

    GameObject& hero = scene.CreateObject("hero");
    Animator& animator = hero.AddComponent<Animator>(controller);
    ParticleSystem& fx = hero.AddComponent<ParticleSystem>();
    fx.rateOverTime = 200.0f;
    fx.burstCount = 20;
    fx.startLifetime = 0.3f;
    fx.duration = 0.5f;
    fx.maxParticles = 500;
    fx.gravityModifier = 1.0f;

    const int run = Animator::StringToHash("Run");
    const int hit = Animator::StringToHash("Hit");
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60);  // warm-up

    AllocationCounter counter;
    for (int i = 0; i < 240; ++i) {
        animator.SetBool(run, (i / 20) % 2 == 0);
        if (i % 45 == 0) animator.SetTrigger(hit);
        engine.Step(1.0f / 60);
    }
    const long counted = counter.Count();
    EXPECT_EQ(counted, 0);
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_GT(fx.particleCount(), 0);
}

}  // namespace
