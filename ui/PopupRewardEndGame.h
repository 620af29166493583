#pragma once
#include "data/catalogues/RewardEndGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/TypeDialogReward.h"
#include "ui/UICanvas.h"

// The reward popup: one item (or the gold paid instead when it is owned). From the reward
// track it offers the item for a rewarded video, or a close that usually forfeits it; from the
// wheel, the gift box and purchases (already granted) it only offers a claim.
class PopupRewardEndGame : public UICanvas {
public:
    engine::Handle<engine::Image> imgIcon;
    engine::Handle<engine::Text> txtItem;  // the item's name on its plate
    engine::Handle<engine::Button> btnVideo;
    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::Button> btnClaim;
    engine::Handle<engine::Text> txtCoinReplace;
    engine::Handle<engine::GameObject> objParentRewards;
    RewardEndGame _reward;

    void Init(const RewardEndGame& reward, TypeDialogReward type);
    // "video_reward_end_game", asked for once.
    void OnClickBtnVideo();
    // Close and claim: moves the track on when the remote setting says the offer is lost.
    void OnClickBtnClose();
    void OnRewardedVideo(int x);
    // The track's next entry, from no progress.
    void SetupNextReward();
    void ActiveReward();
    // Back is the close button.
    void OnBackPressed() override { OnClickBtnClose(); }

protected:
    // Creation: hooks the buttons.
    void Awake() override;
};
