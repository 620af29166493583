#pragma once
#include <memory>

#include "data/catalogues/RewardEndGame.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

struct DataRewardEndGame;

// A standalone copy of the win screen's reward-track panel: each showing moves the track one
// win on and offers a completed reward a second later. Where the win screen would offer the
// rating popup it only marks it offered. Nothing in the game opens it.
class PopupShowRewards : public UICanvas {
public:
    engine::Handle<engine::Image> iconRewardBg;
    engine::Handle<engine::Image> iconReward;
    // Ours: the item's name on its plate.
    engine::Handle<engine::Text> txtReward;
    engine::Handle<engine::Image> imgProcessReward;
    engine::Handle<engine::Text> txtProcessReward;
    engine::Handle<engine::Text> txtCoinReward;
    // The end-of-level reward track; the player data's when not set here.
    std::shared_ptr<const ::DataRewardEndGame> dataRewards;
    int percentReward = 0;
    int tmpPercent = 0;

    // The base Show; shown, the track step.
    void Show(bool isShown, bool isHideMain) override;
    void SetupRewardEndGame();
    void SetPercentReward(int p);

private:
    static engine::Routine IEWaitShowRewardEndGame(RewardEndGame reward);

    engine::Tween tweenCoin;
};
