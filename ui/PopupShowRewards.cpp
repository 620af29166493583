/*
 * Moves the reward track one win on each time the panel is shown and animates the result. Show
 * leads to SetupRewardEndGame, which leaves the stored progress and the icons to
 * RewardTrack::Advance and then counts the percentage up. A completed reward is handed to a
 * routine that opens the reward popup after a second.
 */
#include "ui/PopupShowRewards.h"

#include <optional>

#include "data/PlayerDataManager.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "framework/TypeDialogReward.h"
#include "ui/UiController.h"
#include "ui/RewardTrack.h"
#include "ui/UiHelper.h"

void PopupShowRewards::Show(bool isShown, bool isHideMain) {
    UICanvas::Show(isShown, isHideMain);
    // Hiding also comes through Show, and must not count as a win.
    if (IsShow()) SetupRewardEndGame();
}

void PopupShowRewards::SetupRewardEndGame() {
    PlayerDataManager* data = UiHelper::Data();
    if (!data) return;
    const ::DataRewardEndGame* rewards = dataRewards ? dataRewards.get() : data->DataRewardEndGame.get();
    // The rating offer is only marked (by the step), never opened from here.
    const std::optional<RewardTrack::Step> step = RewardTrack::Advance(
        rewards, *data, {iconRewardBg.Get(), iconReward.Get(), txtReward.Get(), txtCoinReward.Get(), imgProcessReward.Get()});
    if (!step) return;
    // On the controller, so the offer (its progress already spent) outlives a quick close.
    if (UiController* ui = UiHelper::Controller(); ui && step->completed)
        engine::StartRoutine(*ui, IEWaitShowRewardEndGame(step->reward));
    // Set before the count starts, because CountPercent keeps a reference to it and ends on its
    // value.
    percentReward = step->percent;
    SetPercentReward(percentReward);
}

void PopupShowRewards::SetPercentReward(int p) {
    RewardTrack::CountPercent(tweenCoin, tmpPercent, percentReward, p, txtProcessReward, gameObject());
}

// Taken by value so that the routine holds its own copy; the step it came from is gone before the
// wait ends.
engine::Routine PopupShowRewards::IEWaitShowRewardEndGame(RewardEndGame reward) {
    co_await engine::Wait(1.0f);
    // Looked up again, since the controller may have changed or gone during the wait.
    if (UiController* ui = UiHelper::Controller()) ui->OpenPopupReward(reward, TypeDialogReward::END_GAME);
}
