/*
 * Offers or presents one reward, then moves the end-of-level track on. Init stores the reward and
 * picks the buttons by dialog type, so it has to run before a button can grant anything. A
 * finished video grants the stored reward, advances the track and hides the popup; closing grants
 * nothing and advances only if the remote setting allows it.
 */
#include "ui/PopupRewardEndGame.h"

#include "audio/SoundManager.h"
#include "data/PlayerDataManager.h"
#include "game/GameManager.h"
#include "services/TamberRemoteConfig.h"
#include "ui/ActionWatchVideo.h"
#include "ui/RewardIcon.h"
#include "ui/UiHelper.h"

void PopupRewardEndGame::Awake() {
    UICanvas::Awake();
    if (engine::Button* b = btnVideo.Get()) b->onClick.AddListener([this] { OnClickBtnVideo(); });
    if (engine::Button* b = btnClose.Get()) b->onClick.AddListener([this] { OnClickBtnClose(); });
    if (engine::Button* b = btnClaim.Get()) b->onClick.AddListener([this] { OnClickBtnClose(); });
}

void PopupRewardEndGame::Init(const RewardEndGame& reward, TypeDialogReward type) {
    // A copy, because the grant happens later, when the video's callback arrives.
    _reward = reward;
    if (engine::GameObject* decoration = objParentRewards.Get()) decoration->SetActive(false);
    UiHelper::SetShown(txtCoinReplace.Get(), false);
    if (const PlayerDataManager* data = UiHelper::Data()) RewardIcon::Show(reward, *data, imgIcon.Get(), txtItem.Get(), txtCoinReplace.Get());
    const bool endGame = type == TypeDialogReward::END_GAME;
    UiHelper::SetShown(btnClaim.Get(), !endGame);
    UiHelper::SetShown(btnVideo.Get(), endGame);
    UiHelper::SetShown(btnClose.Get(), endGame);
    // RewardIcon::Show has just shown this text for an owned item, so the claim form must hide it
    // afterwards.
    if (!endGame) UiHelper::SetShown(txtCoinReplace.Get(), false);
}

void PopupRewardEndGame::OnClickBtnVideo() {
    // The video may end after the popup is destroyed; the handle then tests false and the callback
    // does nothing.
    engine::Handle<PopupRewardEndGame> self(this);
    ShowAdsRewardOnce("video_reward_end_game", [self](int) {
        if (self) self->OnRewardedVideo(1);
    });
    UiHelper::PlayButtonSound();
}

void PopupRewardEndGame::OnRewardedVideo(int x) {
    if (x <= 0 && !IsShow()) return;
    if (PlayerDataManager* data = UiHelper::Data()) RewardIcon::Grant(_reward, *data, "video_reward_end_game");
    SetupNextReward();
    Show(false, true);
}

void PopupRewardEndGame::OnClickBtnClose() {
    // When the setting is false the index stays, so the same reward is worked for again.
    if (TamberRemoteConfig::GetBoolConfig("next_reward_end_game_user_lose_it", true)) SetupNextReward();
    Show(false, true);
    UiHelper::PlayButtonSound();
}

void PopupRewardEndGame::SetupNextReward() {
    PlayerDataManager* data = UiHelper::Data();
    if (!data) return;
    const int index = data->GetCurrentIndexRewardEndGame();
    // The progress belongs to the entry being left, so it is cleared together with the move. The
    // index may pass the last entry here; RewardTrack::Advance brings it back to 0.
    data->SetProcessReceiveRewardEndGame(0);
    data->SetCurrentIndexRewardEndGame(index + 1);
}

void PopupRewardEndGame::ActiveReward() {
    if (engine::GameObject* decoration = objParentRewards.Get()) decoration->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
}
