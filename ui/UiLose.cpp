#include "ui/UiLose.h"

#include "audio/SoundManager.h"
#include "game/GameManager.h"

void UiLose::Awake() {
    UICanvas::Awake();
    if (engine::Button* retry = btnRetry.Get()) retry->onClick.AddListener([this] { OnClickBtnRetry(); });
}

void UiLose::Show(bool isShown, bool) { UICanvas::Show(isShown, false); }

void UiLose::SetWhenLose() {
    if (engine::Button* revive = btnRevive()) revive->gameObject().SetActive(false);
    if (engine::Text* caption = text_btnRetry.Get()) caption->text = kRetryCaption;
}

void UiLose::OnClickBtnRetry() {
    OnBackPressed();
    if (GameManager* game = GameManager::Instance()) {
        game->ShowInterAds("end_game_lose");
        game->LoadLevel();
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
