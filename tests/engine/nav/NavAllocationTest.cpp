// Counting allocation functions for this test binary (every form, so allocation and release
// always pair up), plus Detour's own allocator hook: walking agents must not touch the heap
// once a level runs, even with destinations given every frame.
#include <DetourAlloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/engine/nav/NavFixture.h"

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

void* DetourAllocate(std::size_t size, dtAllocHint) { return Allocate(size); }
void DetourFree(void* memory) { std::free(memory); }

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
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }

namespace nav_test {
namespace {

using NavAllocationTest = NavTest;

TEST_F(NavAllocationTest, WalkingAgentsDoNotAllocate) {
    dtAllocSetCustom(&DetourAllocate, &DetourFree);
    MakeLevel();
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 8; ++i) agents.push_back(&MakeAgent("a" + std::to_string(i), Vec3(-14.0f + i * 4.0f, 0, -12)));
    Frames(1);
    for (NavAgent* a : agents) ASSERT_TRUE(a->isOnNavMesh());
    const Vec3 goalA(10, 0, 12), goalB(-10, 0, 12);
    auto frame = [&](int n) {
        for (NavAgent* a : agents) {
            // Destinations re-issued every frame, a new one now and then, speeds changed.
            a->SetDestination((n / 90) % 2 ? goalB : goalA);
            if (n % 45 == 0) a->SetSpeed(3.0f + static_cast<float>(n % 4));
            (void)a->remainingDistance();
            (void)a->hasPath();
        }
        engine.Step(kFrame);
    };
    for (int n = 0; n < 60; ++n) frame(n);
    allocations = 0;
    counting = true;
    for (int n = 60; n < 360; ++n) frame(n);
    counting = false;
    dtAllocSetCustom(nullptr, nullptr);
    EXPECT_EQ(allocations.load(), 0);
    // And they did walk.
    EXPECT_GT(agents[0]->transform().position().z, 0.0f);
}

}  // namespace
}  // namespace nav_test
