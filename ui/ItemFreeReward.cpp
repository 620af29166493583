/*
 * Draws a milestone and grants its item on the spot when the spins have reached it. The unlock is
 * stored in the player data, so a later Init finds the item owned and does not grant it again.
 */
#include "ui/ItemFreeReward.h"

#include <string>

#include "data/PlayerDataManager.h"
#include "engine/ui/RectTransform.h"
#include "framework/TypeDialogReward.h"
#include "ui/RewardIcon.h"
#include "ui/UiController.h"
#include "ui/UiHelper.h"

namespace {
// Backgrounds of a milestone: reached (or owned), not yet.
const engine::Color kReached(0.25f, 0.73f, 0.31f, 1.0f);
const engine::Color kAhead(0.35f, 0.42f, 0.53f, 1.0f);
}  // namespace

void ItemFreeReward::Init(const RewardEndGame& m, int totalSpins) {
    if (engine::Text* count = txtNumberSpin.Get()) count->text = std::to_string(m.NumberWin);
    PlayerDataManager* data = UiHelper::Data();
    bool owned = data && data->GetUnlockSkin(m.Type, m.Id);
    if (data && !owned && totalSpins >= m.NumberWin) {
        RewardEndGame reward;
        reward.Type = m.Type;
        reward.Id = m.Id;
        if (UiController* ui = UiHelper::Controller()) ui->OpenPopupReward(reward, TypeDialogReward::LUCKY_WHEEL);
        data->SetUnlockSkin(m.Type, m.Id);
        // Keeps the background below in step with the grant just made.
        owned = true;
    }
    if (engine::Image* bg = imgBg.Get()) bg->color = owned ? kReached : kAhead;
    RewardIcon::ShowItem(m.Type, m.Id, icon.Get(), txtItem.Get());
    if (engine::Image* picture = icon.Get()) picture->SetNativeSize();
    // Places the marker in proportion to its spin count: 5 of 20 spins on a 630 wide bar gives x =
    // 157.5.
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
        rect->anchoredPosition = engine::Vec2(WidthBar * (static_cast<float>(m.NumberWin) / kSpinsAtEnd), 10.0f);
}
