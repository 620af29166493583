/*
 * Runs one opening of a chest popup: Init resets the offer, the video count and the icons and
 * hands the reward to each chest, and SetLayoutKey then matches the icons and buttons to the keys
 * in the profile. A video adds keys and raises NumberWatchVideo, which decides whether the video
 * or the done button is offered. Both ways out go through Show, which brings the lobby back.
 */
#include "ui/PopupChestKey.h"

#include "audio/SoundManager.h"
#include "data/PlayerDataManager.h"
#include "data/Profile.h"
#include "game/GameManager.h"
#include "ui/ActionWatchVideo.h"
#include "ui/ItemChest.h"
#include "ui/RewardIcon.h"
#include "ui/UiController.h"
#include "ui/UiHelper.h"
#include "ui/UiMainLobby.h"

namespace {
::Profile* PlayerProfile() {
    GameManager* game = GameManager::Instance();
    return game ? game->Profile() : nullptr;
}
}  // namespace

void PopupChestKey::Awake() {
    UICanvas::Awake();
    UiHelper::Hook(btnVideo, [this] { OnClickBtnVideo(); });
    UiHelper::Hook(btnClose, [this] { OnClickBtnClose(); });
    UiHelper::Hook(btnDone, [this] { OnClickBtnDone(); });
}

void PopupChestKey::Show(bool isShown, bool isHideMain) {
    // Read before the base call changes it: only a real change from shown to hidden wakes the
    // lobby, so hiding an already hidden popup does nothing more.
    const bool wasShown = IsShow();
    UICanvas::Show(isShown, isHideMain);
    if (!wasShown || IsShow()) return;
    if (UiController* ui = UiHelper::Controller())
        if (::UiMainLobby* lobby = ui->UiMainLobby.Get()) lobby->ActiveMainLobby();
}

void PopupChestKey::Init(const RewardEndGame& offered) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
    IsOpenPrize = false;
    UiHelper::SetShown(btnDone.Get(), false);
    reward = offered;
    NumberWatchVideo = 0;
    UiHelper::SetShown(btnVideo.Get(), false);
    for (const engine::Handle<engine::GameObject>& key : listObjKeys)
        if (engine::GameObject* icon = key.Get()) icon->SetActive(true);
    if (const PlayerDataManager* data = UiHelper::Data())
        RewardIcon::Show(reward, *data, imgIconReward.Get(), txtItem.Get(), nullptr);
    if (engine::Image* icon = imgIconReward.Get()) icon->SetNativeSize();
    for (const engine::Handle<ItemChest>& chest : listChest)
        if (ItemChest* c = chest.Get()) c->Init(*this, reward);
}

void PopupChestKey::SetLayoutKey() {
    const ::Profile* profile = PlayerProfile();
    const int keys = profile ? profile->GetKey() : 0;
    for (std::size_t i = 0; i < listObjKeys.size(); ++i)
        if (engine::GameObject* icon = listObjKeys[i].Get()) icon->SetActive(static_cast<int>(i) < keys);
    if (keys <= 0) UiHelper::SetShown(btnVideo.Get(), true);
    // Placed after the test for no keys so that it overrides it: from the second video on, the
    // done button replaces the video button, even at zero keys.
    if (NumberWatchVideo > 1) {
        UiHelper::SetShown(btnDone.Get(), true);
        UiHelper::SetShown(btnVideo.Get(), false);
    }
}

void PopupChestKey::OnClickBtnVideo() {
    engine::Handle<PopupChestKey> self(this);
    // The callback's own value is ignored and 1 is passed on, so the keys are granted even if the
    // popup was hidden while the video ran.
    ShowAdsRewardOnce("video_reward_chest_key", [self](int) {
        if (self) self->OnRewardedVideo(1);
    });
    UiHelper::PlayButtonSound();
}

void PopupChestKey::OnRewardedVideo(int x) {
    if (x <= 0 && !IsShow()) return;
    if (::Profile* profile = PlayerProfile()) profile->AddKey(ItemChest::kVideoKeys, "video_reward_chest_key");
    // Shows every icon without asking the profile; SetLayoutKey is what matches them to the real
    // count.
    for (const engine::Handle<engine::GameObject>& key : listObjKeys)
        if (engine::GameObject* icon = key.Get()) icon->SetActive(true);
    ++NumberWatchVideo;
    UiHelper::SetShown(btnVideo.Get(), false);
}

void PopupChestKey::OnClickBtnClose() {
    // Adding the negative of the count brings it to zero: with 2 keys held, -2 is added.
    // OnClickBtnDone leaves the count alone.
    if (::Profile* profile = PlayerProfile()) profile->AddKey(-profile->GetKey(), "chest_key");
    Show(false, true);
    UiHelper::PlayButtonSound();
}

void PopupChestKey::OnClickBtnDone() {
    Show(false, true);
    UiHelper::PlayButtonSound();
}
