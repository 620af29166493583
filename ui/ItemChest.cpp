/*
 * Runs one chest: Init closes it for a new opening of the room, and a tap spends one key on either
 * random gold or the track reward. The chests share state through the popup, whose IsOpenPrize
 * tells later ones that the track reward has gone. Init has to come before a tap, since it
 * supplies both the popup and the reward.
 */
#include "ui/ItemChest.h"

#include <string>

#include "audio/SoundManager.h"
#include "data/PlayerDataManager.h"
#include "data/Profile.h"
#include "framework/GameEvents.h"
#include "framework/Helper.h"
#include "game/GameManager.h"
#include "ui/PopupChestKey.h"
#include "ui/PopupDialogCanvas.h"
#include "ui/RewardIcon.h"
#include "ui/UiHelper.h"

void ItemChest::Awake() { UiHelper::Hook(btnChest, [this] { OnClickBtnChest(); }); }

void ItemChest::Init(PopupChestKey& popup, const RewardEndGame& reward) {
    popupChestKey = &popup;
    _reward = reward;
    UiHelper::SetShown(btnChest.Get(), true);
    if (engine::GameObject* opened = objOpened.Get()) opened->SetActive(false);
    if (engine::GameObject* coin = objRewardCoin.Get()) coin->SetActive(false);
    UiHelper::SetShown(txtAmountCoin.Get(), false);
    UiHelper::SetShown(imgIconReward.Get(), false);
    // The flag belongs to the popup, not to the chest, so setting up one chest makes the track
    // reward available again to all that share the popup.
    popup.IsOpenPrize = false;
}

void ItemChest::OnClickBtnChest() {
    PopupChestKey* popup = popupChestKey.Get();
    PlayerDataManager* data = UiHelper::Data();
    GameManager* game = GameManager::Instance();
    ::Profile* profile = game ? game->Profile() : nullptr;
    if (!popup || !data || !profile) return;
    if (profile->GetKey() < 1) {
        if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) dialog->Show("Not Enough Key");
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
    // Hidden before the payout, so that the same chest cannot be tapped for a second key.
    UiHelper::SetShown(btnChest.Get(), false);
    if (engine::GameObject* opened = objOpened.Get()) opened->SetActive(true);
    engine::Text* amount = txtAmountCoin.Get();
    // With one video watched, the first chest opened takes the else branch and sets IsOpenPrize,
    // and the next ones pay gold.
    if (popup->NumberWatchVideo < 1 || popup->IsOpenPrize) {
        const int gold = Helper::GetRandomGoldReward();
        if (engine::GameObject* coin = objRewardCoin.Get()) coin->SetActive(true);
        UiHelper::SetShown(amount, true);
        if (amount) amount->text = "+" + std::to_string(gold);
        UiHelper::SetShown(imgIconReward.Get(), false);
        profile->AddGold(gold, "chest_key");
        GameEvents::Emit("chest", {{"reward", "gold"}, {"gold", gold}});
    } else {
        if (engine::GameObject* coin = objRewardCoin.Get()) coin->SetActive(false);
        popup->IsOpenPrize = true;
        // Shown before granting, so an owned item reads as its gold.
        const bool owned = RewardIcon::Show(_reward, *data, imgIconReward.Get(), txtItem.Get(), amount);
        RewardIcon::Grant(_reward, *data, "chest_key");
        UiHelper::SetShown(imgIconReward.Get(), true);
        if (engine::Image* icon = imgIconReward.Get()) icon->SetNativeSize();
        data->SetCurrentIndexRewardEndGame(data->GetCurrentIndexRewardEndGame() + 1);
        GameEvents::Emit("chest", {{"reward", ToString(_reward.Type)},
                                   {"id", _reward.Id},
                                   {"gold", owned ? _reward.NumberCoinReplace : 0}});
    }
    // Taken for both outcomes, and before SetLayoutKey, so that the popup is laid out after the
    // count has changed.
    profile->AddKey(-1, "chest_key");
    popup->SetLayoutKey();
}
