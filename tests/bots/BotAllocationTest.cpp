// A bot's racing frames never touch the heap: hunting, walking to a lane, chasing. This
// binary's global allocator counts, so it runs alone.
#include "bots/BotControll.h"
#include "game/LevelManager.h"
#include "obstacles/TrapControll.h"
#include "tests/bots/BotFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

using testing_support::AllocationCounter;
using BotAllocationTest = BotTest;

TEST_F(BotAllocationTest, HuntingWalkingToALaneAndChasingFramesAllocateNothing) {
    BotControll& bot = MakeBot(0);
    BotControll& other = MakeBot(2);
    // Even i fills group 0 with Hulk and odd i group 1 with Aqua_Man, three icons each, at x from
    // -8 to 7.
    for (int i = 0; i < 6; ++i) ShowIcon(i % 2, i % 2 ? TypeHuman::Aqua_Man : TypeHuman::Hulk, -8.0f + 3.0f * i, 30.0f);
    StageLane(typeTrap::Wall, -5.0f);
    StageLane(typeTrap::Water, 5.0f);
    tuning->Rate_Find_Player = 0.0f;
    bot.Ingame();
    // Each half or fifth of a second stepped before a counter keeps the work of entering the state
    // out of the count.
    StepSeconds(0.5f);
    {
        AllocationCounter counter;
        StepSeconds(1.0f);
        EXPECT_EQ(counter.Count(), 0) << "hunting icons";
    }
    bot.ChageState(BotState::GoBridge);
    StepSeconds(0.5f);
    {
        AllocationCounter counter;
        StepSeconds(1.0f);
        EXPECT_EQ(counter.Count(), 0) << "walking to a lane";
    }
    bot.HasIcon = 3;
    other.HasIcon = 0;
    // MakeBot put both bots on the roster. Leaving just the other one makes it the target, since a
    // rate of 0 never prefers the hero.
    level->Bots.clear();
    level->Bots.emplace_back(&other);
    bot.ChageState(BotState::FindPlayer);
    ASSERT_EQ(bot.TargetBot.Get(), &other);
    StepSeconds(0.2f);
    {
        AllocationCounter counter;
        StepSeconds(1.0f);
        EXPECT_EQ(counter.Count(), 0) << "chasing";
    }
}

}  // namespace
