// The level runtime: racers at their slots, finish placements, the in-race interstitial timer.
#include <algorithm>

#include "bots/BotControll.h"
#include "engine/core/Time.h"
#include "game/CameraController.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/MapControll.h"
#include "hero/CharacterControll.h"
#include "ui/UiMainLobby.h"
#include "tests/game/SpineFixture.h"

namespace {

// Starts the whole game through the shared fixture and then checks the running level: where racers
// spawn and finish, whom the camera follows, and when the in-race interstitial appears. Most tests
// call StartGame, which leaves the game in the lobby, and then tap play to begin the race.
// Positions are compared with the fixture level's own spawn and finish lines, so a change to that
// level's data changes the expected numbers here. Timed behaviour is reached by stepping the
// engine, not by waiting.
class LevelManagerTest : public SpineTest {};

TEST_F(LevelManagerTest, FourRacersWithTheHeroInSlotTwo) {
    StartGame();
    LevelManager* lm = Level();
    ASSERT_NE(lm, nullptr);
    CharacterControll* hero = lm->Player.Get();
    ASSERT_NE(hero, nullptr);
    // The hero is kept apart from the bots, so four racers leave three entries here.
    ASSERT_EQ(lm->Bots.size(), 3u);
    EXPECT_EQ(hero->STT, 2);
    // The bots take the slots in order and skip slot 2, which is the hero's.
    const int botSlots[] = {0, 1, 3};
    for (std::size_t i = 0; i < 3; ++i) {
        BotControll* bot = lm->Bots[i].Get();
        ASSERT_NE(bot, nullptr);
        EXPECT_EQ(bot->STT, botSlots[i]);
        // Each racer stands in its own slot of stage 1's line, unrotated, in the level scene.
        const engine::Vec3 at = bot->transform().position();
        // Four slots split the 12 units from -6 to 6 into three steps of 4, so slot 3 stands at -6
        // + 12 = 6.
        EXPECT_FLOAT_EQ(at.x, -6.0f + 4.0f * static_cast<float>(botSlots[i]));
        EXPECT_FLOAT_EQ(at.y, 1.0f);
        EXPECT_FLOAT_EQ(at.z, 5.0f);
        EXPECT_EQ(&bot->gameObject().scene(), LevelScene());
        EXPECT_EQ(bot->transform().parent(), nullptr);
    }
    // Two thirds of the way from min to max: one third back from max.
    const engine::Vec3 heroAt = hero->transform().position();
    EXPECT_FLOAT_EQ(heroAt.x, -6.0f + 2.0f / 3.0f * 12.0f);
    EXPECT_EQ(&hero->gameObject().scene(), LevelScene());
    // The camera frames the new hero for the lobby.
    EXPECT_EQ(camera->target.Get(), &hero->transform());
    EXPECT_FALSE(camera->isTarget);
}

TEST_F(LevelManagerTest, SpawnLinesBySlotAndStage) {
    StartGame();
    const LevelManager* lm = Level();
    struct Case {
        int lv, stt;
        engine::Vec3 expected;
    } cases[] = {{1, 0, {-6.0f, 1.0f, 5.0f}}, {1, 3, {6.0f, 1.0f, 5.0f}}, {2, 1, {-2.0f, 2.0f, 60.0f}}};
    // Stages count from 1 and slots from 0: stage 2, slot 1 is one step of 4 along its line, at x
    // = -2, with that stage's own height and depth.
    for (const auto& c : cases) {
        const engine::Vec3 p = lm->GetPositonSqawn_Lv(c.lv, c.stt);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
        EXPECT_FLOAT_EQ(p.z, c.expected.z);
    }
}

TEST_F(LevelManagerTest, WinAndLosePlacementsDifferOnlyInDepth) {
    StartGame();
    const LevelManager* lm = Level();
    for (int stt = 0; stt < 4; ++stt) {
        const engine::Vec3 winAt = lm->Position_Win(stt);
        const engine::Vec3 loseAt = lm->Position_Lose(stt);
        // The finish line is wider than the spawn line: steps of 6 run from -9 for slot 0 to 9 for
        // slot 3.
        EXPECT_FLOAT_EQ(loseAt.x, -9.0f + 6.0f * static_cast<float>(stt));
        EXPECT_FLOAT_EQ(winAt.x, loseAt.x);
        EXPECT_FLOAT_EQ(winAt.y, loseAt.y);
        EXPECT_FLOAT_EQ(loseAt.y, 0.5f);
        EXPECT_FLOAT_EQ(loseAt.z, 180.0f);
        EXPECT_FLOAT_EQ(winAt.z, 200.0f);
    }
}

TEST_F(LevelManagerTest, EveryMapSegmentIsInitialised) {
    StartGame();
    for (const auto& map : Level()->MapControlls) {
        ASSERT_NE(map.Get(), nullptr);
        EXPECT_EQ(map->List_inMap_Icon.size(), 2u);
        EXPECT_EQ(map->List_Id_Icon_inMap.size(), 2u);
    }
}

TEST_F(LevelManagerTest, AWinningBotLeavesTheBotsAndTheCameraFollowsIt) {
    StartGame();
    lobby->OnClickBtnPlay();
    LevelManager* lm = Level();
    // The pointer is taken before BotWin, because that call removes the entry from Bots and shifts
    // the later ones. The bot itself lives on and is inspected below.
    BotControll* winner = lm->Bots[1].Get();
    lm->BotWin(*winner);
    ASSERT_EQ(lm->Bots.size(), 2u);
    EXPECT_TRUE(std::none_of(lm->Bots.begin(), lm->Bots.end(), [&](const auto& h) { return h.Get() == winner; }));
    EXPECT_FALSE(camera->IsTargetPlayer);
    EXPECT_EQ(camera->target.Get(), &winner->transform());
    // The winner stands at the win marker, enlarged.
    EXPECT_FLOAT_EQ(winner->transform().position().z, 200.0f);
    EXPECT_FLOAT_EQ(winner->transform().localScale().x, 1.7f);
}

TEST_F(LevelManagerTest, RaceStartFollowsTheHeroAfterTheMove) {
    StartGame();
    StepSeconds(0.4f);
    lobby->OnClickBtnPlay();
    EXPECT_FALSE(camera->isTarget);
    // The tap alone does not set the camera following; that happens within the next 0.3 seconds.
    StepSeconds(0.3f);
    EXPECT_TRUE(camera->isTarget);
    EXPECT_TRUE(camera->IsTargetPlayer);
    EXPECT_TRUE(Level()->Player->CanMove);
}

TEST_F(LevelManagerTest, InterstitialTimerCountsScaledTime) {
    StartGame();
    lobby->OnClickBtnPlay();
    LevelManager* lm = Level();
    EXPECT_FLOAT_EQ(lm->timeShowAds, 30.0f);
    // This stops half a second short of the 30 second interval, so nothing may have been shown
    // yet.
    StepSeconds(29.5f);
    EXPECT_EQ(ads->Shown("Show Ads in game"), 0);
    // Paused: the timer stands still.
    engine::Time::timeScale = 0.0f;
    // The count is held in a local so that a full paused minute, twice the interval, can be
    // compared with it.
    const float held = lm->AmuontTimeShowAds;
    StepSeconds(60.0f);
    EXPECT_FLOAT_EQ(lm->AmuontTimeShowAds, held);
    EXPECT_EQ(ads->Shown("Show Ads in game"), 0);
    // The scale is static state shared by the engine, so it must be put back before time can count
    // again.
    engine::Time::timeScale = 1.0f;
    // 29.5 + 1 seconds passes 30 once. The counter then starts over, which is why it reads below 1
    // afterwards.
    StepSeconds(1.0f);
    EXPECT_EQ(ads->Shown("Show Ads in game"), 1);
    EXPECT_LT(lm->AmuontTimeShowAds, 1.0f);
}

TEST_F(LevelManagerTest, InterstitialTimerRunsOnOnTheEndScreen) {
    StartGame();
    lobby->OnClickBtnPlay();
    Level()->EndGame(LevelResult::Lose);
    StepSeconds(0.6f);
    ASSERT_EQ(State(), GameState::END_GAME);
    // About 61.6 seconds have run since the tap, 0.6 of them before this step, so the interval is
    // passed at 30 and again at 60.
    StepSeconds(61.0f);
    EXPECT_EQ(ads->Shown("Show Ads in game"), 2);
}

TEST_F(LevelManagerTest, NoTimerBeforeTheRace) {
    StartGame();
    // Forty seconds in the lobby is longer than one interval, so a timer running too early would
    // show up here.
    StepSeconds(40.0f);
    EXPECT_EQ(ads->Shown("Show Ads in game"), 0);
    EXPECT_FLOAT_EQ(Level()->AmuontTimeShowAds, 0.0f);
}

}  // namespace
