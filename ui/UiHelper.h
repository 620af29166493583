#pragma once
#include <functional>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

class PlayerDataManager;
class UiController;
namespace engine {
class Component;
}

// What every screen reaches for: the player data and the screen controller (through the game
// controller; null while there is none), the button sound, its handlers.
class UiHelper {
public:
    static PlayerDataManager* Data();
    static UiController* Controller();
    static void PlayButtonSound();
    static void Hook(const engine::Handle<engine::Button>& button, std::function<void()> handler);
    // Shows or hides the widget's object (nothing for a null widget).
    static void SetShown(engine::Component* widget, bool shown);
};
