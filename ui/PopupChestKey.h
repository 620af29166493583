#pragma once
#include <vector>

#include "data/catalogues/RewardEndGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

class ItemChest;

// The chest room, opened in the lobby when the player holds three or more keys: each chest
// opened costs a key and holds gold, except that after a video (three more keys) the next
// chest holds the reward track's current item. Closing takes away the keys left.
class PopupChestKey : public UICanvas {
public:
    std::vector<engine::Handle<engine::GameObject>> listObjKeys;
    std::vector<engine::Handle<ItemChest>> listChest;
    engine::Handle<engine::Image> imgIconReward;
    // Ours: the item's name on its plate.
    engine::Handle<engine::Text> txtItem;
    engine::Handle<engine::Button> btnVideo;
    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::Button> btnDone;
    // The track reward on offer in this opening.
    RewardEndGame reward;
    // Videos watched in this opening.
    int NumberWatchVideo = 0;
    // The track reward was taken in this opening.
    bool IsOpenPrize = false;

    // The base Show; hidden, the lobby comes back.
    void Show(bool isShown, bool isHideMain) override;
    // Back is the close button.
    void OnBackPressed() override { OnClickBtnClose(); }
    // Called right after the popup is shown, with the track's current reward.
    void Init(const RewardEndGame& offered);
    // One key icon per key held; out of keys, the video (or, after the second video, done).
    void SetLayoutKey();
    // "video_reward_chest_key", asked for once.
    void OnClickBtnVideo();
    // Three more keys.
    void OnRewardedVideo(int x);
    // Leaves, taking away the keys left.
    void OnClickBtnClose();
    void OnClickBtnDone();

protected:
    // Creation: hooks the buttons.
    void Awake() override;
};
