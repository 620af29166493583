/*
 * Keeps the gold counter and key icons in step with the player data. Start subscribes to the
 * currency event and draws the present balances without animation; later events arrive in
 * UpdateUIHaveAnim, which sends them to the key panel or the gold count-up. tmpCoin ties the gold
 * paths together: it follows the number on show, so a count-up can begin there. OnDestroy ends the
 * subscription and the tween.
 */
#include "ui/UiTop.h"

#include <algorithm>
#include <string>

#include "data/PlayerDataManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/GameManager.h"
#include "ui/KeyIcons.h"
#include "ui/UiController.h"
#include "ui/UiHelper.h"

namespace {
constexpr float kCountUpSeconds = 0.3f;
}  // namespace

void UiTop::Start() {
    playerData_ = UiHelper::Data();
    UiHelper::Hook(btnSetting, [this] { OnClickBtnSetting(); });
    if (PlayerDataManager* data = playerData_.Get())
        subscription_ = data->actionUITop.Subscribe([this](TypeItem type) { UpdateUIHaveAnim(type); });
    // Runs before any count-up so that tmpCoin holds the stored balance; otherwise the first
    // change would count up from 0.
    UpdateUiGold(0);
    UpdateLayoutKey(false);
}

void UiTop::OnDestroy() {
    // The subscribed callback holds a bare this, so it must not outlive the component.
    if (PlayerDataManager* data = playerData_.Get()) data->actionUITop.Unsubscribe(subscription_);
    tweenCoin.Kill();
}

void UiTop::ShowGold(int gold) {
    if (engine::Text* text = txtGold.Get()) text->text = std::to_string(gold);
}

void UiTop::UpdateUiGold(int type) {
    if (type != 0) return;
    const PlayerDataManager* data = playerData_.Get();
    tmpCoin = data ? data->GetGold() : 0;
    ShowGold(tmpCoin);
}

void UiTop::UpdateUIHaveAnim(TypeItem type) {
    const PlayerDataManager* data = playerData_.Get();
    if (type == TypeItem::Key) {
        UpdateLayoutKey(true);
    } else if (type == TypeItem::Coin && data) {
        SetTextCoin(data->GetGold());
        if (engine::RectTransform* coin = transCoin.Get()) PlayAnimationScale(coin->transform());
    }
}

void UiTop::SetTextCoin(int coin) {
    if (tweenCoin.IsActive()) {
        // If the counter has reached 140 on its way from 100 to 200 and the balance becomes 250,
        // it goes on from 140 to 250 without a jump.
        tweenCoin.ChangeValues(static_cast<float>(tmpCoin), static_cast<float>(coin));
        return;
    }
    // Made once and kept: later changes restart it from the number on show.
    tweenCoin = engine::Tweens::Number(tmpCoin, coin, kCountUpSeconds,
                                       [this](int shown) {
                                           tmpCoin = shown;
                                           ShowGold(shown);
                                       })
                    .SetAutoKill(false)
                    .SetLink(gameObject())
                    .OnComplete([this] { UpdateUiGold(0); });
}

void UiTop::PlayAnimationScale(engine::Transform& t) {
    // Ends an earlier pulse first, so two sequences don't pull at the same scale. The new one
    // starts from the present scale and still finishes at 1.
    engine::Tweens::Kill(t.gameObject());
    engine::Tweens::CreateSequence()
        .Append(engine::Tweens::Scale(t, 1.4f, 0.1f))
        .Append(engine::Tweens::Scale(t, 1.0f, 0.05f))
        .SetLink(t.gameObject());
}

void UiTop::UpdateLayoutKey(bool isAni) {
    const PlayerDataManager* data = playerData_.Get();
    // The icons are refreshed before the early return, so a call without animation still updates
    // them.
    KeyIcons::Show(listImgKeys, data ? data->GetKey() : 0);
    engine::RectTransform* panel = objKey.Get();
    if (!isAni || !panel) return;
    engine::Tweens::Kill(panel->gameObject());
    engine::Tweens::CreateSequence()
        .Append(engine::UiTweens::AnchorPosY(*panel, kKeyPanelShownY, 1.0f))
        .AppendInterval(1.0f)
        .Append(engine::UiTweens::AnchorPosY(*panel, kKeyPanelHiddenY, 1.0f))
        .SetLink(panel->gameObject());
}

void UiTop::OnClickBtnSetting() {
    if (::UiController* ui = UiHelper::Controller()) ui->OpenSetting();
}
