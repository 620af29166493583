// Replaces the global allocation functions of this test binary with counting ones, to show that
// resuming routines never touches the heap once they are started.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"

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

class Host : public Component {};

Routine Busy(int* steps, const bool* flag) {
    for (;;) {
        co_await Wait(0.1f);
        co_await WaitRealtime(0.05f);
        co_await WaitFrame();
        co_await WaitEndOfFrame();
        co_await WaitUntil([flag] { return *flag; });
        ++*steps;
    }
}

TEST(RoutineAllocationTest, ResumingWaitsAllocatesNothing) {
    Engine engine;
    GameObject& object = engine.scenes().CreateScene("test").CreateObject("host");
    Host& host = object.AddComponent<Host>();
    int steps = 0;
    bool flag = true;
    for (int i = 0; i < 20; ++i) StartRoutine(host, Busy(&steps, &flag));
    for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60.0f);  // warm up

    allocations = 0;
    counting = true;
    for (int i = 0; i < 600; ++i) engine.Step(1.0f / 60.0f);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_GT(steps, 20 * 10);
}

}  // namespace
