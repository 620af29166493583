// Shows with a counting allocator (iconrush_alloc_counter) that these per-frame paths do not
// touch the heap.
#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"

#include "engine/core/Engine.h"
#include "engine/routine/RoutineScheduler.h"

using testing_support::AllocationCounter;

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

    AllocationCounter counter;
    for (int i = 0; i < 600; ++i) engine.Step(1.0f / 60.0f);
    const long allocations = counter.Count();
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(steps, 20 * 10);
}

}  // namespace

namespace {

Routine Blink(int* ended) {
    co_await Wait(0.05f);
    ++*ended;
}

// Short sequences started again and again (a racing level's effects and timers) reuse the frames
// of those that ended.
TEST(RoutineAllocationTest, StartingRoutinesAgainReusesTheirFrames) {
    Engine engine;
    GameObject& object = engine.scenes().CreateScene("test").CreateObject("host");
    Host& host = object.AddComponent<Host>();
    int ended = 0;
    auto round = [&] {
        for (int i = 0; i < 8; ++i) StartRoutine(host, Blink(&ended));
        for (int i = 0; i < 6; ++i) engine.Step(1.0f / 60.0f);
    };
    round();  // warm up

    AllocationCounter counter;
    for (int i = 0; i < 20; ++i) round();
    const long allocations = counter.Count();
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(ended, 8 * 21);
}

}  // namespace
