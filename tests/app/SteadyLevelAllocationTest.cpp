// A running level of the shipped game never touches the heap once it is warm: not the game,
// not the engine, not Bullet or Detour underneath. This binary's global allocator counts (the
// shared counting allocator is linked in, with Bullet's and Detour's hooks), so it runs alone.
#include <gtest/gtest.h>

#include "tests/engine/nav/DetourAllocationHook.h"
#include "tests/engine/physics/BulletAllocationHook.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ShippedGame.h"

namespace {

using testing_support::AllocationCounter;
using testing_support::ShippedGame;

// Level 13 (the first whose idle race outlasts the warm-up and the count by far) and the last
// (the largest), each from its load to a race the bots run (the
// hero stands at its start): bumps, knock-outs, pick-ups, lanes and their effects. After forty
// seconds of racing (the bots first crowd at the lanes after the first stage's long run, and the
// first in-race interstitial shows at thirty), up to ten seconds of frames are counted, as long
// as the race runs: the
// frame that decides it (the lose screen, the music's fade) is the level's end, not its run.
TEST(SteadyLevelAllocationTest, RunningLevelsAllocateNothingAfterWarmUp) {
    physics_test::BulletAllocationHook bullet;
    nav_test::DetourAllocationHook detour;
    ShippedGame game;
    ASSERT_TRUE(game.ok()) << game.why();
    // Scene 4 is level 1.
    for (const int level : {4 + 12, game.sceneCount() - 1}) {
        SCOPED_TRACE(game.sceneName(level));
        ASSERT_TRUE(game.PlayScene(level));
        ASSERT_EQ(game.loadedLevel(), level);
        // Start tweens, the first ad loads and the growth of buffers and pools to the race's
        // peak happen here.
        game.Step(2400);
        ASSERT_TRUE(game.In(GameState::IN_GAME)) << "the race was decided during the warm-up";
        long allocations = 0;
        int racing = 0;
        for (; racing < 600; ++racing) {
            AllocationCounter counter;
            game.Step();
            if (!game.In(GameState::IN_GAME)) break;
            allocations += counter.Count();
        }
        EXPECT_EQ(allocations, 0) << "over " << racing << " racing frames";
        EXPECT_GE(racing, 120) << "too few racing frames were counted to tell";
    }
}

}  // namespace
