/*
 * Finds screen widgets by name and passes clicks on to the UI system.
 */
#include "app/ScreenClicks.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "game/GameManager.h"
#include "ui/UiController.h"
#include "ui/UiMainLobby.h"

std::string_view ScreenClicks::PlayButton() {
    GameManager* game = GameManager::Instance();
    UiController* ui = game ? game->UiController() : nullptr;
    // Each link from the game to the button may be null, and the first null makes the result an
    // empty name. The returned view does not own its text, so a caller that keeps it beyond the
    // button's life needs a copy.
    UiMainLobby* lobby = ui ? ui->UiMainLobby.Get() : nullptr;
    const engine::GameObject* play = lobby ? lobby->BtnPlay() : nullptr;
    return play ? std::string_view(play->name()) : std::string_view();
}

bool ScreenClicks::Click(std::string_view widget) {
    if (engine::UiSystem::Get().Click(widget)) return true;
    engine::Log::Warning("input: no widget '" + std::string(widget) + "' is on screen to click");
    return false;
}
