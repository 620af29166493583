/*
 * Handles the lose screen's two ways out: retry closes it and reloads the level, while revive
 * waits for a rewarded video and then runs IEWaitRevive, which resumes the game and closes the
 * screen.
 */
#include "ui/UiLose.h"

#include "audio/SoundManager.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "game/GameManager.h"
#include "ui/ActionWatchVideo.h"
#include "ui/UiHelper.h"

void UiLose::Awake() {
    UICanvas::Awake();
    if (engine::Button* retry = btnRetry.Get()) retry->onClick.AddListener([this] { OnClickBtnRetry(); });
    if (engine::Button* revive = btnSkipLevel.Get()) revive->onClick.AddListener([this] { OnClickBtnRevive(); });
}

void UiLose::Show(bool isShown, bool) {
    // The second argument is ignored: the base is given false whatever the caller passes.
    UICanvas::Show(isShown, false);
    if (IsShow() && tween.IsActive()) tween.Kill();
}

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
    UiHelper::PlayButtonSound();
}

void UiLose::OnClickBtnRevive() {
    // Only a fill of exactly 1 blocks the tap; a missing backdrop does not.
    if (const engine::Image* backdrop = imgSkipLevelBg.Get(); backdrop && backdrop->fillAmount == 1.0f) return;
    // The video's answer comes through a callback, so a handle guards against the screen having
    // gone by then.
    engine::Handle<UiLose> self(this);
    ShowAdsRewardOnce("video_reward_revive", [self](int) {
        if (self) engine::StartRoutine(*self, self->IEWaitRevive());
    });
    UiHelper::PlayButtonSound();
}

void UiLose::OnReward(int x) {
    if (x <= 0 && !IsShow()) return;
    engine::StartRoutine(*this, IEWaitRevive());
}

engine::Routine UiLose::IEWaitRevive() {
    co_await engine::Wait(0.2f);
    if (GameManager* game = GameManager::Instance()) game->Revive();
    OnBackPressed();
}
