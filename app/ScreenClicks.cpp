/*
 * Turns a widget name from scripted input into a tap. The finale's tap button goes straight to its
 * TapControll, while any other name or path is resolved by the UiSystem. The helpers walk from the
 * game manager to the screens and yield null at the first missing link, so clicks are harmless
 * before the game exists.
 */
#include "app/ScreenClicks.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "game/GameManager.h"
#include "obstacles/TapControll.h"
#include "ui/UiController.h"
#include "ui/UiMainLobby.h"

namespace {

UiController* Screens() {
    GameManager* game = GameManager::Instance();
    return game ? game->UiController() : nullptr;
}

UiMainLobby* Lobby() {
    UiController* ui = Screens();
    return ui ? ui->UiMainLobby.Get() : nullptr;
}

TapControll* TapPanel() {
    UiController* ui = Screens();
    return ui ? ui->TapControll.Get() : nullptr;
}

}  // namespace

std::string_view ScreenClicks::PlayButton() {
    UiMainLobby* lobby = Lobby();
    const engine::GameObject* play = lobby ? lobby->BtnPlay() : nullptr;
    return play ? std::string_view(play->name()) : std::string_view();
}

std::string_view ScreenClicks::TapButton() {
    const TapControll* tap = TapPanel();
    const engine::GameObject* button = tap ? tap->btnTap.Get() : nullptr;
    return button ? std::string_view(button->name()) : std::string_view();
}

bool ScreenClicks::Click(std::string_view widget) {
    // TapButton() is empty when there is no button, so without the empty check an empty name would
    // match it. Only the bare name matches here; a path takes the general route below.
    if (TapControll* tap = TapPanel(); tap && !widget.empty() && widget == TapButton()) {
        engine::UiSystem& ui = engine::UiSystem::Get();
        ui.Layout();
        if (ui.FrontModal()) {  // nothing below a popup takes a tap
            engine::Log::Warning("input: '" + std::string(widget) + "' is below a popup");
            return false;
        }
        // Read before the tap, which may change the answer. The tap is delivered either way, and
        // the result tells whether the panel was accepting taps.
        const bool takes = tap->Clickable();
        tap->Click();
        return takes;
    }
    engine::UiSystem& ui = engine::UiSystem::Get();
    if (ui.Click(widget)) return true;
    // Looked up only to make the warning name the popup in front.
    const engine::GameObject* popup = ui.FrontModal();
    engine::Log::Warning("input: no widget '" + std::string(widget) + "' is on screen to click" +
                         (popup ? " in the popup '" + popup->name() + "'" : std::string()));
    return false;
}
