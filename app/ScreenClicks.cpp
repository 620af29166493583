#include "app/ScreenClicks.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/GameManager.h"
#include "ui/UiController.h"
#include "ui/UiMainLobby.h"

namespace {

UiMainLobby* Lobby() {
    GameManager* game = GameManager::Instance();
    UiController* ui = game ? game->UiController() : nullptr;
    return ui ? ui->UiMainLobby.Get() : nullptr;
}

}  // namespace

std::string_view ScreenClicks::PlayButton() {
    UiMainLobby* lobby = Lobby();
    const engine::GameObject* play = lobby ? lobby->BtnPlay() : nullptr;
    return play ? std::string_view(play->name()) : std::string_view();
}

bool ScreenClicks::Click(std::string_view widget) {
    UiMainLobby* lobby = Lobby();
    const engine::GameObject* play = lobby ? lobby->BtnPlay() : nullptr;
    if (play && play->name() == widget && play->activeInHierarchy()) {
        lobby->OnClickBtnPlay();
        return true;
    }
    engine::Log::Warning("input: no widget named '" + std::string(widget) + "' is on screen to click");
    return false;
}
