// The counting allocator (iconrush_alloc_counter) plus Detour's own allocator hook: walking
// agents must not touch the heap once a level runs, even with destinations given every frame.
#include "tests/engine/nav/DetourAllocationHook.h"
#include "tests/engine/nav/NavFixture.h"
#include "tests/support/AllocationCounter.h"

namespace nav_test {
namespace {

using testing_support::AllocationCounter;
using NavAllocationTest = NavTest;

TEST_F(NavAllocationTest, WalkingAgentsDoNotAllocate) {
    DetourAllocationHook detour;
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
    long allocations = 0;
    {
        AllocationCounter counter;
        for (int n = 60; n < 360; ++n) frame(n);
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0);
    // And they did walk.
    EXPECT_GT(agents[0]->transform().position().z, 0.0f);
}

}  // namespace
}  // namespace nav_test
