// The game spine's frames never touch the heap once a level runs. This binary's global
// allocator counts (the shared counting allocator is linked in), so it runs alone.
#include <gtest/gtest.h>

#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "tests/game/SpineFixture.h"
#include "tests/support/AllocationCounter.h"
#include "ui/UiMainLobby.h"

namespace {

using testing_support::AllocationCounter;

class SpineAllocationTest : public SpineTest {};

// Frames of the race and of the end screen: the game machine's passes, the level's
// interstitial timer (its requests included) and the racers' idle frames.
TEST_F(SpineAllocationTest, RaceAndEndScreenFramesAllocateNothing) {
    ads->interstitialReady = false;
    StartGame();
    lobby->OnClickBtnPlay();
    Level()->timeShowAds = 2.0f;
    // Let the start tweens (camera, hero) finish first: they were made at the tap.
    StepSeconds(1.0f);
    {
        AllocationCounter counter;
        StepSeconds(5.0f);
        EXPECT_EQ(counter.Count(), 0) << "race frames";
    }
    EXPECT_GE(ads->interstitialLoads, 2);
    Level()->EndGame(LevelResult::Lose);
    StepSeconds(1.0f);
    ASSERT_EQ(State(), GameState::END_GAME);
    {
        AllocationCounter counter;
        StepSeconds(5.0f);
        EXPECT_EQ(counter.Count(), 0) << "end-screen frames";
    }
}

}  // namespace
