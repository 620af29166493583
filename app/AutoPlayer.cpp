/*
 * Each frame takes one of three paths: with no game or a loading level the lobby timer restarts;
 * with the lobby up, time adds up until play is clicked; otherwise the strategy steers and may
 * then tap in the duel.
 */
#include "app/AutoPlayer.h"

#include "app/ScreenClicks.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "game/GameFSM.h"
#include "game/GameManager.h"
#include "ui/UiController.h"
#include "ui/UiMainLobby.h"

namespace {

bool IsState(const GameManager& game, GameState state) {
    return game.GameStateController().HasCurrentState() &&
           game.GameStateController().GetCurrentState() == static_cast<int>(state);
}

}  // namespace

void AutoPlayer::Feed(engine::InputSystem& input) {
    GameManager* game = GameManager::Instance();
    if (!game || game->IsLevelLoading()) {
        lobbyShownFor_ = 0.0f;
        return;
    }
    UiController* ui = game->UiController();
    UiMainLobby* lobby = ui ? ui->UiMainLobby.Get() : nullptr;
    if (lobby && lobby->IsShow() && IsState(*game, GameState::LOBBY)) {
        lobbyShownFor_ += engine::Time::unscaledDeltaTime;
        if (lobbyShownFor_ >= kLobbyPause) {
            // Starting over puts another full pause between clicks if the lobby stays up.
            lobbyShownFor_ = 0.0f;
            input.Click(ScreenClicks::PlayButton());
        }
        return;
    }
    lobbyShownFor_ = 0.0f;
    // With no strategy, play is still tapped but the race gets no input.
    if (!strategy_ || !(IsState(*game, GameState::IN_GAME) || IsState(*game, GameState::REVIVE))) return;
    // Read only while a race runs, when a level is surely loaded.
    if (LevelManager* level = game->CurrentLevelManager()) strategy_->Race(*level, input.Find("Joystick"));
    if (ui && strategy_->TapDuel(*ui)) input.Click(ScreenClicks::TapButton());
}
