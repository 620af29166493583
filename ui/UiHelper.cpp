/*
 * Gives screens null-tolerant shortcuts to shared objects and widgets. Nothing is cached: each
 * lookup asks the GameManager again, so callers get the current object and must check it for null,
 * while actions on a missing target do nothing.
 */
#include "ui/UiHelper.h"

#include "audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "game/GameManager.h"

PlayerDataManager* UiHelper::Data() {
    GameManager* game = GameManager::Instance();
    return game ? game->PlayerDataManager() : nullptr;
}

UiController* UiHelper::Controller() { return GameManager::CurrentScreens(); }

void UiHelper::PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void UiHelper::Hook(const engine::Handle<engine::Button>& button, std::function<void()> handler) {
    if (engine::Button* b = button.Get()) b->onClick.AddListener(std::move(handler));
}

void UiHelper::SetShown(engine::Component* widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}
