#include "app/AutoPlayer.h"

#include "engine/core/Time.h"
#include "game/GameFSM.h"
#include "game/GameManager.h"
#include "ui/UiController.h"
#include "ui/UiMainLobby.h"

void AutoPlayer::Update() {
    GameManager* game = GameManager::Instance();
    UiController* ui = game ? game->UiController() : nullptr;
    UiMainLobby* lobby = ui ? ui->UiMainLobby.Get() : nullptr;
    const bool inLobby = game && lobby && !game->IsLevelLoading() && lobby->IsShow() &&
                         game->GameStateController().HasCurrentState() &&
                         game->GameStateController().GetCurrentState() == static_cast<int>(GameState::LOBBY);
    if (!inLobby) {
        lobbyShownFor_ = 0.0f;
        return;
    }
    lobbyShownFor_ += engine::Time::unscaledDeltaTime;
    if (lobbyShownFor_ < lobbyPause) return;
    lobbyShownFor_ = 0.0f;
    lobby->OnClickBtnPlay();
}
