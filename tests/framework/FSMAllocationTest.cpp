// Shows with a counting allocator (iconrush_alloc_counter) that the state machine's passes do
// not touch the heap.
#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"

#include <vector>

#include "framework/StateMachine.h"

using testing_support::AllocationCounter;

namespace {

using Common::FSM::FSM;
using Common::FSM::FSMAction;
using Common::FSM::FSMState;

// Totals over all the actions that share this object, not per action.
struct HookCounts {
    long enter = 0, update = 0, postUpdate = 0, physicsUpdate = 0, exit = 0;
};

// Holds the counts by reference, so they must outlive the actions; the tests declare them before
// the machine for that reason.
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
    // 64 ints need one heap block. If the counter missed it, the zero counts expected by the other
    // tests would prove nothing.
    std::vector<int> buffer(64);
    asm volatile("" : : "g"(buffer.data()) : "memory");  // keep the allocation from being optimised out
    EXPECT_GE(counter.Count(), 1);
}

TEST(FSMAllocation, TickPassesAllocateNothing) {
    HookCounts counts;
    FSM machine("Test FSM");
    FSMState& state = *machine.AddState(0);
    for (int i = 0; i < 3; ++i) machine.CreateAction<CountingAction>(state, counts);
    // Setup and the first enter happen before the counter exists, so only the frame passes are
    // measured.
    machine.Start(0);

    long allocated = 0;
    {
        AllocationCounter counter;
        for (int frame = 0; frame < kFrames; ++frame) {
            machine.PhysicsUpdate();
            machine.Update();
            machine.PostUpdate();
        }
        // Read before the expectations run, since gtest may allocate for itself.
        allocated = counter.Count();
    }

    EXPECT_EQ(allocated, 0);
    // Three actions called once a frame give 30000, which proves the passes really ran and did not
    // just skip the hooks.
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
    // The flip must be added before the counting action: it leaves the state first, so the
    // counting action's update is not reached.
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
            // Frame 0 flips first to second, then this line returns to first. Frame 1 flips to
            // second and then asks for second again, so entering the current state must count as a
            // full exit and enter.
            machine.ChangeToState(frame % 2 == 0 ? first : second);
        }
        allocated = counter.Count();
    }

    EXPECT_EQ(allocated, 0);
    EXPECT_EQ(counts.update, 0);  // every update pass stopped at its flip
    // One enter from Start plus two changes a frame: 20001 enters and 20000 exits, as the last
    // state is still current.
    EXPECT_EQ(counts.enter, 1 + 2L * kFrames);
    EXPECT_EQ(counts.exit, 2L * kFrames);
}

}  // namespace
