// Replaces the global allocation functions of this test binary with counting ones, to show
// that a running machine never touches the heap. All forms are replaced so that allocation
// and release always pair up (sanitizers check that).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "framework/fsm.h"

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
    const std::size_t rounded = (size + align - 1) / align * align;  // aligned_alloc wants a multiple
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

namespace {

using Common::FSM::FSM;
using Common::FSM::FSMAction;
using Common::FSM::FSMState;

struct HookCounts {
    long enter = 0, update = 0, postUpdate = 0, physicsUpdate = 0, exit = 0;
};

class CountingAction : public FSMAction {
public:
    CountingAction(FSMState& owner, HookCounts& counts) : FSMAction(owner), counts(counts) {}
    void OnEnter() override { ++counts.enter; }
    void OnUpdate() override { ++counts.update; }
    void OnPostUpdate() override { ++counts.postUpdate; }
    void OnPhysicsUpdate() override { ++counts.physicsUpdate; }
    void OnExit() override { ++counts.exit; }

private:
    HookCounts& counts;
};

// Sends its event from every update: the machine flips state inside the pass each frame.
class FlipAction : public FSMAction {
public:
    FlipAction(FSMState& owner, int eventId) : FSMAction(owner), eventId(eventId) {}
    void OnUpdate() override { GetOwner().SendEvent(eventId); }

private:
    int eventId;
};

constexpr int kFrames = 10000;

TEST(FSMAllocation, TheCounterSeesAllocations) {
    AllocationCounter counter;
    std::vector<int> buffer(64);
    asm volatile("" : : "g"(buffer.data()) : "memory");  // keep the allocation from being optimised out
    EXPECT_GE(counter.Count(), 1);
}

TEST(FSMAllocation, TickPassesAllocateNothing) {
    HookCounts counts;
    FSM machine("Test FSM");
    FSMState& state = *machine.AddState(0);
    for (int i = 0; i < 3; ++i) machine.CreateAction<CountingAction>(state, counts);
    machine.Start(0);

    long allocated = 0;
    {
        AllocationCounter counter;
        for (int frame = 0; frame < kFrames; ++frame) {
            machine.PhysicsUpdate();
            machine.Update();
            machine.PostUpdate();
        }
        allocated = counter.Count();
    }

    EXPECT_EQ(allocated, 0);
    EXPECT_EQ(counts.update, 3L * kFrames);
    EXPECT_EQ(counts.postUpdate, 3L * kFrames);
    EXPECT_EQ(counts.physicsUpdate, 3L * kFrames);
}

TEST(FSMAllocation, StateChangesInsidePassesAllocateNothing) {
    HookCounts counts;
    FSM machine("Test FSM");
    FSMState& first = *machine.AddState(0);
    FSMState& second = *machine.AddState(1);
    first.AddTransition(1, second);
    second.AddTransition(0, first);
    machine.CreateAction<FlipAction>(first, 1);
    machine.CreateAction<CountingAction>(first, counts);
    machine.CreateAction<FlipAction>(second, 0);
    machine.CreateAction<CountingAction>(second, counts);
    machine.Start(0);

    long allocated = 0;
    {
        AllocationCounter counter;
        for (int frame = 0; frame < kFrames; ++frame) {
            machine.Update();
            machine.ChangeToState(frame % 2 == 0 ? first : second);
        }
        allocated = counter.Count();
    }

    EXPECT_EQ(allocated, 0);
    EXPECT_EQ(counts.update, 0);  // every update pass stopped at its flip
    EXPECT_EQ(counts.enter, 1 + 2L * kFrames);
    EXPECT_EQ(counts.exit, 2L * kFrames);
}

}  // namespace
