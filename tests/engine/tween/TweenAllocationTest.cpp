// Replaces the global allocation functions of this test binary with counting ones, to show that
// advancing tweens never touches the heap once they are made.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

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

using namespace engine;

namespace {

TEST(TweenAllocationTest, AdvancingTweensAndSequencesAllocatesNothing) {
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("test");
    float value = 0.0f;
    int completions = 0;
    for (int i = 0; i < 20; ++i) {
        Transform& t = scene.CreateObject("o" + std::to_string(i)).transform();
        Tweens::Move(t, Vec3(1, 2, 3), 0.5f).SetLoops(-1, LoopType::Yoyo).OnUpdate([&] { value += 1.0f; });
        Tweens::LocalRotate(t, Vec3(0, 90, 0), 0.3f).SetLoops(-1, LoopType::Incremental);
        Tweens::PunchScale(t, Vec3(0.2f), 0.4f).SetLoops(-1);
        Tweens::Jump(t, Vec3(0, 0, 5), 1.0f, 2, 0.7f).SetLoops(-1, LoopType::Restart);
        Tweens::FloatFromTo(0.0f, 1.0f, 0.25f, [&](float v) { value += v; }).SetLoops(-1, LoopType::Yoyo);
        Tweens::CreateSequence()
            .AppendCallback([&] { ++completions; })
            .Append(Tweens::LocalMoveY(t, 2.0f, 0.2f))
            .Join(Tweens::Scale(t, 1.5f, 0.2f))
            .AppendInterval(0.1f)
            .Append(Tweens::LocalMoveY(t, 0.0f, 0.2f))
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);  // warm up

    allocations = 0;
    counting = true;
    for (int i = 0; i < 600; ++i) engine.Step(1.0f / 60.0f);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(completions, 20 * 10);
    EXPECT_EQ(engine.System<TweenRunner>().activeCount(), 20 * 6 + 20 * 3);
}

}  // namespace
