// The hero's racing frames never touch the heap. This binary's global allocator counts (the
// shared counting allocator is linked in), so it runs alone.
#include "hero/CharacterControll.h"
#include "obstacles/TrapControll.h"
#include "tests/hero/HeroFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

using testing_support::AllocationCounter;
using HeroAllocationTest = HeroTest;

TEST_F(HeroAllocationTest, SteeringAndLaneRunningFramesAllocateNothing) {
    hero->Ingame();
    hero->HasIcon = 4;
    SetStick(0.6f, 0.8f);
    StepSeconds(0.5f);
    {
        AllocationCounter counter;
        StepSeconds(2.0f);
        EXPECT_EQ(counter.Count(), 0) << "free steering";
    }
    EXPECT_GT(hero->transform().position().z, 5.0f) << "the stick moved the hero";
    hero->TypeHuman = TypeHuman::Hulk;
    hero->transform().SetPosition({0.0f, 0.0f, 0.0f});
    hero->WhenEnterTrap(MakeLane(typeTrap::Wall, 1));
    StepSeconds(0.5f);
    {
        AllocationCounter counter;
        StepSeconds(1.0f);
        EXPECT_EQ(counter.Count(), 0) << "running on a lane";
    }
    EXPECT_GT(hero->transform().position().z, 5.0f) << "the lane ran the hero forward";
}

}  // namespace
