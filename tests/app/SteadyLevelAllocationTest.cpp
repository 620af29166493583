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

// The first level and the last (the largest), each from its load to a race the bots run (the
// hero stands at its start): bumps, knock-outs, pick-ups, lanes and their effects. After twenty
// seconds of racing, ten seconds of frames are counted.
TEST(SteadyLevelAllocationTest, RunningLevelsAllocateNothingAfterWarmUp) {
    physics_test::BulletAllocationHook bullet;
    nav_test::DetourAllocationHook detour;
    ShippedGame game;
    ASSERT_TRUE(game.ok()) << game.why();
    auto& scenes = game.engine().scenes();
    for (const int level : {4, game.sceneCount() - 1}) {
        SCOPED_TRACE(game.sceneName(level));
        if (game.loadedLevel() != level) {
            scenes.UnloadScene(game.loadedLevel());
            scenes.LoadScene(level);
        }
        game.Step(2);
        ASSERT_EQ(game.loadedLevel(), level);
        ASSERT_TRUE(game.StepUntil(GameState::IN_GAME));
        // Start tweens, the first ad loads and the growth of buffers and pools to the race's
        // peak happen here.
        game.Step(1200);
        AllocationCounter counter;
        game.Step(600);
        EXPECT_EQ(counter.Count(), 0);
    }
}

}  // namespace
