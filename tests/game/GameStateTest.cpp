// The game states: lobby, race, end of level, revive; pause and resume; the ad gates.
#include "data/PlayerDataManager.h"
#include "data/Profile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/render/Camera.h"
#include "game/CameraController.h"
#include "game/GameFSM.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "ui/PopupChestKey.h"
#include "ui/UiController.h"
#include "ui/UiLose.h"
#include "ui/UiMainLobby.h"
#include "ui/UiWin.h"
#include "tests/game/SpineFixture.h"

namespace {

class GameStateTest : public SpineTest {};

TEST_F(GameStateTest, CreationSwitchesTheLogOff) {
    // Switched on first, so the check passes only if starting the game really switches it off.
    engine::Log::SetEnabled(true);
    StartGame();
    EXPECT_FALSE(engine::Log::IsEnabled());
}

TEST_F(GameStateTest, NoStateUntilTheFirstLevelAnnouncesItself) {
    // Passing 1 catches the game while the level is still loading; a single further step then
    // reaches the lobby.
    StartGame(1);
    EXPECT_FALSE(game->GameStateController().HasCurrentState());
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(levelCaption->activeSelf());
    Step();
    EXPECT_EQ(State(), GameState::LOBBY);
}

TEST_F(GameStateTest, ALevelReadyShowsTheLobby) {
    StartGame();
    EXPECT_EQ(State(), GameState::LOBBY);
    EXPECT_TRUE(lobby->IsShow());
    EXPECT_TRUE(playButton->activeSelf());
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_TRUE(levelCaption->activeSelf());
    // The steering stick stays off in the lobby.
    EXPECT_FALSE(JoystickEnabled("Joystick"));
    EXPECT_FALSE(JoystickEnabled("Movement"));
}

TEST_F(GameStateTest, PlayStartsTheRace) {
    StartGame();
    lobby->OnClickBtnPlay();
    EXPECT_EQ(State(), GameState::IN_GAME);
    EXPECT_FALSE(lobby->IsShow());
    EXPECT_FALSE(playButton->activeSelf());
    EXPECT_TRUE(Level()->isStart);
    EXPECT_TRUE(Level()->isShowAds);
    EXPECT_TRUE(JoystickEnabled("Joystick"));
}

TEST_F(GameStateTest, PlayWhileTheLevelLoadsDoesNothing) {
    StartGame(1);
    // Pressed before any state exists. The press must not create one or skip the lobby.
    lobby->OnClickBtnPlay();
    EXPECT_FALSE(game->GameStateController().HasCurrentState());
}

TEST_F(GameStateTest, TheEndScreenFollowsHalfASecondOfGameTime) {
    StartGame();
    lobby->OnClickBtnPlay();
    Level()->EndGame(LevelResult::Lose);
    // The stick goes off at once, while the state change still waits for its delay.
    EXPECT_FALSE(JoystickEnabled("Joystick"));
    // 0.4 s is short of the half second. The 2 s spent paused add nothing, and the final 0.15 s
    // bring the game time to 0.55 s, past the limit.
    StepSeconds(0.4f);
    EXPECT_EQ(State(), GameState::IN_GAME);
    // Paused, the delay holds.
    game->Pause();
    StepSeconds(2.0f);
    EXPECT_EQ(State(), GameState::IN_GAME);
    game->Resume();
    StepSeconds(0.15f);
    EXPECT_EQ(State(), GameState::END_GAME);
    EXPECT_TRUE(lose->IsShow());
    EXPECT_FALSE(win->IsShow());
}

TEST_F(GameStateTest, AWinOpensTheWinScreenWithTheFinaleBonus) {
    StartGame();
    lobby->OnClickBtnPlay();
    // Set before the level ends, because the win screen is expected to show this amount as its
    // _gold.
    win->Main_Gold = 400;
    Level()->EndGame(LevelResult::Win);
    StepSeconds(0.6f);
    EXPECT_EQ(State(), GameState::END_GAME);
    EXPECT_TRUE(win->IsShow());
    EXPECT_EQ(win->_gold, 400);
    EXPECT_EQ(win->Defaul_Gold, 100);
    // The stored level is already 2 while the win screen is still open.
    EXPECT_EQ(game->DataLevel().Level(), 2);
}

TEST_F(GameStateTest, AWinShowsTheWinEffectBelowTheScreenCentre) {
    StartGame();
    // Halfway across and 0.3 of the way up the view. Both parts of the test use this one point, so
    // the camera must not move in between; no frame is stepped here.
    const engine::Vec3 expected = camera->Camera()->ViewportToWorldPoint(engine::Vec3(0.5f, 0.3f, 0.0f));
    // A copy of the template, under the level's root so that it goes with the level.
    game->fxWinTemplate = templates->Find("Bot");
    game->SpawnEffWin();
    // The new copy is expected as the last child. With no children the result is null, so the
    // assertion below stops the test instead of an invalid index being read.
    engine::GameObject* effect = Level()->transform().childCount() > 0
                                     ? &Level()->transform().GetChild(Level()->transform().childCount() - 1)->gameObject()
                                     : nullptr;
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->name(), "Bot");
    EXPECT_NEAR(glm::distance(effect->transform().position(), expected), 0.0f, 1e-3f);
    // An effect already placed is moved there and shown again instead.
    engine::GameObject& placed = engine->scenes().GetSceneAt(0).CreateObject("FxWin");
    // Hidden first, so that being active afterwards proves the call showed it again.
    placed.SetActive(false);
    game->objFxWin = &placed;
    // Taken before the second call; an equal count afterwards shows that no further copy was made.
    const int children = Level()->transform().childCount();
    game->SpawnEffWin();
    EXPECT_TRUE(placed.activeSelf());
    EXPECT_NEAR(glm::distance(placed.transform().position(), expected), 0.0f, 1e-3f);
    EXPECT_EQ(Level()->transform().childCount(), children);
}

TEST_F(GameStateTest, EndOfLevelKeepsTheSticksOff) {
    StartGame();
    lobby->OnClickBtnPlay();
    Level()->EndGame(LevelResult::Lose);
    StepSeconds(0.6f);
    // Enabled from outside the game's own flow. One step later it must be off again, so the state
    // has to keep it off, not just switch it off on entry.
    engine::InputSystem::Get().Find("Joystick").Enable();
    Step();
    EXPECT_FALSE(JoystickEnabled("Joystick"));
    EXPECT_FALSE(JoystickEnabled("Movement"));
}

TEST_F(GameStateTest, ReviveGoesOnWithTheRace) {
    StartGame();
    lobby->OnClickBtnPlay();
    Level()->EndGame(LevelResult::Lose);
    StepSeconds(0.6f);
    ASSERT_EQ(State(), GameState::END_GAME);
    // Both sticks are confirmed off first, so finding them on afterwards is the work of Revive.
    ASSERT_FALSE(JoystickEnabled("Joystick"));
    ASSERT_FALSE(JoystickEnabled("Movement"));
    game->Revive();
    EXPECT_EQ(State(), GameState::REVIVE);
    // The earlier loss is cleared, and the race can then be lost a second time below.
    EXPECT_EQ(Level()->Result, LevelResult::NotDecided);
    EXPECT_TRUE(JoystickEnabled("Movement"));
    EXPECT_TRUE(JoystickEnabled("Joystick"));
    // Both stay on while the race goes on in REVIVE.
    Step(5);
    EXPECT_TRUE(JoystickEnabled("Movement"));
    EXPECT_TRUE(JoystickEnabled("Joystick"));
    // The race ends again from the revive state.
    Level()->EndGame(LevelResult::Lose);
    // Again longer than the half second delay, which applies after a revive as well.
    StepSeconds(0.6f);
    EXPECT_EQ(State(), GameState::END_GAME);
}

TEST_F(GameStateTest, ResumeEnablesMovementOnlyDuringTheRace) {
    StartGame();
    struct Case {
        GameState state;
        bool movement;
    } cases[] = {{GameState::LOBBY, false}, {GameState::IN_GAME, true}, {GameState::END_GAME, false},
                 {GameState::REVIVE, true}};
    for (const auto& c : cases) {
        // Jumps straight to each state without playing up to it. All cases share one game, so each
        // Resume must leave time running for the next.
        game->GameStateController().ChangeState(c.state);
        game->Pause();
        EXPECT_EQ(engine::Time::timeScale, 0.0f);
        // Pausing switches movement off whatever the state; only the result after Resume differs.
        EXPECT_FALSE(JoystickEnabled("Movement"));
        game->Resume();
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
        EXPECT_EQ(JoystickEnabled("Movement"), c.movement) << static_cast<int>(c.state);
    }
}

TEST_F(GameStateTest, ThreeKeysOpenTheChestRoomWithTheCurrentReward) {
    struct Case {
        // Two keys are too few and three are enough. Reward index 0 gives Id 3 and index 1 gives
        // Id 1; index 9 still opens the room, with Id 1. The expected Id is not checked when the
        // room stays shut.
        int keys;
        int rewardIndex;
        bool opens;
        int expectedId;
    } cases[] = {{2, 0, false, 0}, {3, 0, true, 3}, {5, 1, true, 1}, {3, 9, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        engine::Prefs::SetInt("KEY", c.keys);
        engine::Prefs::SetInt("CurrentRewardEndGame", c.rewardIndex);
        // Started once, after the first case's values are stored; later cases change the stored
        // values under the running game.
        if (!game) StartGame();
        // Closed first, so that a popup left open by the previous case cannot count as opened by
        // this one.
        ui->PopupChestKey->Show(false, true);
        // The game is already in the lobby, so this relies on a change to the current state
        // running its entry again.
        game->GameStateController().ChangeState(GameState::LOBBY);
        EXPECT_EQ(ui->PopupChestKey->IsShow(), c.opens);
        if (c.opens) {
            EXPECT_EQ(ui->PopupChestKey->reward.Id, c.expectedId);
        }
    }
}

TEST_F(GameStateTest, NoInterstitialIsRequestedWithTheAdRemovalOwned) {
    // Stored before the start, so that the banner at startup is held back too.
    engine::Prefs::SetInt("NoAds", 1);
    StartGame();
    Step(3);
    for (const char* placement : {"end_game_win", "end_game_lose", "Show Ads in game"}) game->ShowInterAds(placement);
    game->LoadBannerAds();
    EXPECT_EQ(ads->shownPlacements.size(), 0u);
    // The ad service is not even asked whether an interstitial is ready.
    EXPECT_EQ(ads->readinessQueries, 0);
    EXPECT_EQ(ads->bannerShows, 0);
}

TEST_F(GameStateTest, WithoutTheAdRemovalEachPlacementShowsAReadyInterstitial) {
    StartGame();
    Step(3);
    // The banner was shown during startup, without a call from the test.
    EXPECT_EQ(ads->bannerShows, 1);
    for (const char* placement : {"end_game_win", "end_game_lose", "Show Ads in game"}) game->ShowInterAds(placement);
    EXPECT_EQ(ads->shownPlacements,
              (std::vector<std::string>{"end_game_win", "end_game_lose", "Show Ads in game"}));
    // Nothing ready: nothing shown, a load is started instead.
    ads->interstitialReady = false;
    // Compared as a difference, since loads may already have been counted before this point.
    const int loads = ads->interstitialLoads;
    game->ShowInterAds("end_game_win");
    // Still the three from the loop above; the refused request adds no entry.
    EXPECT_EQ(ads->shownPlacements.size(), 3u);
    EXPECT_EQ(ads->interstitialLoads, loads + 1);
}

}  // namespace
