#include "ui/UiMainLobby.h"

#include "audio/SoundManager.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"

void UiMainLobby::Awake() {
    UICanvas::Awake();
    if (engine::GameObject* play = btnHide.Get())
        if (auto* button = play->GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnClickBtnPlay(); });
}

void UiMainLobby::Show(bool isShown, bool) {
    UICanvas::Show(isShown, false);
    if (!IsShow()) {
        if (engine::GameObject* play = btnHide.Get()) play->SetActive(false);
    }
}

void UiMainLobby::OnClickBtnPlay() {
    GameManager* game = GameManager::Instance();
    if (!game || !game->CurrentLevelManager()) return;
    game->StartCurrentLevel();
    Show(false, true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
