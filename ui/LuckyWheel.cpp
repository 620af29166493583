/*
 * Runs the lucky wheel popup from the stored player data: the wait for the free spin, the daily
 * video spins, the milestone track and the spin itself. Both kinds of spin go through
 * StartRotateWheel, which draws the slot first, then turns the disc to it; OnCompleteRotate pays
 * that slot and calls Init to redraw everything. Between the two, slotWheel and spinIsFree_ hold
 * the pending prize, so a new spin must settle the old one before it overwrites them. While a free
 * spin is awaited, Update compares the clock with freeSpinDue_ once a second.
 */
#include "ui/LuckyWheel.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "audio/SoundManager.h"
#include "data/PlayerDataManager.h"
#include "data/Profile.h"
#include "data/catalogues/DataLuckyWheel.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/DateTimeText.h"
#include "framework/GameEvents.h"
#include "framework/Helper.h"
#include "framework/TypeDialogReward.h"
#include "game/GameManager.h"
#include "services/NotificationManager.h"
#include "ui/ActionWatchVideo.h"
#include "ui/ItemFreeReward.h"
#include "ui/RewardLuckyWheel.h"
#include "ui/UiController.h"
#include "ui/UiHelper.h"

namespace {
// A full turn of 360 degrees over the 8 pieces of the wheel.
constexpr float kDegreesPerPiece = 45.0f;

void AddGold(int gold) {
    GameManager* game = GameManager::Instance();
    if (::Profile* profile = game ? game->Profile() : nullptr) profile->AddGold(gold, "lucky_wheel");
}

void PlayReward() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
}

void SetUsable(const engine::Handle<engine::Button>& button, bool usable) {
    if (engine::Button* b = button.Get()) b->interactable = usable;
}

// Whole seconds, cut towards zero, so 0.9 seconds left counts as 0. The result is negative when
// `to` lies before `from`.
long long SecondsBetween(WallClock::TimePoint from, WallClock::TimePoint to) {
    return std::chrono::duration_cast<std::chrono::seconds>(to - from).count();
}
}  // namespace

void LuckyWheel::Awake() {
    UICanvasPopup::Awake();
    UiHelper::Hook(btnFreeSpin, [this] { OnClickBtnFreeSpin(); });
    UiHelper::Hook(btnVideoSpin, [this] { OnClickBtnVideoSpin(); });
}

void LuckyWheel::Show(bool isShown, bool isHideMain) {
    UICanvasPopup::Show(isShown, isHideMain);
    // Asks the popup for its state after the base call rather than relying on the argument.
    if (IsShow()) Init();
}

void LuckyWheel::OnBackPressed() {
    UICanvasPopup::OnBackPressed();
    UiHelper::PlayButtonSound();
}

const DataLuckyWheel* LuckyWheel::Catalogue() const {
    const PlayerDataManager* data = UiHelper::Data();
    return data ? data->DataLuckyWheel.get() : nullptr;
}

// The running tween is itself the sign of a spin; no separate flag has to be kept in step with it.
bool LuckyWheel::IsSpinning() const {
    const engine::Transform* disc = wheel.Get();
    return disc && engine::Tweens::IsTweening(disc->gameObject());
}

void LuckyWheel::Init() {
    // Cleared first; SetupTimeWaitFreeSpin sets it again if there is still time to wait.
    isCoutdown = false;
    PlayerDataManager* data = UiHelper::Data();
    const DataLuckyWheel* catalogue = Catalogue();
    if (!data || !catalogue) return;
    // The shorter list sets the limit, so extra pieces or extra catalogue entries are left alone.
    const std::size_t pieces = std::min(listItemRewards.size(), catalogue->ListDataRewrds.size());
    for (std::size_t i = 0; i < pieces; ++i)
        if (RewardLuckyWheel* piece = listItemRewards[i].Get()) piece->Init(catalogue->ListDataRewrds[i]);
    // Opened again while the wheel still turns, the buttons wait for the payout.
    const bool spinning = IsSpinning();
    SetUsable(btnFreeSpin, data->GetFreeSpin() && !spinning);
    SetupFreeRewards();
    SetupTimeWaitFreeSpin();

    // The stored refill stamp is never moved but by a refill: a clock set back before it waits
    // for the day after it, so going back and forth cannot refill twice on one calendar day.
    if (Helper::CheckNewDay(data->GetTimeLoginSpinVideo(), false)) {
        // Sets the count rather than adding to it, so unused spins do not pile up from day to day.
        // It comes before SetLayoutBtnVideoSpin, which shows the refilled number.
        data->SetNumberWatchDailyVideo(catalogue->NumberSpinDaily);
        data->SetTimeLoginSpinVideo(DateTimeText::Format(WallClock::Now()));
    }
    SetLayoutBtnVideoSpin();
    // SetLayoutBtnVideoSpin looks only at the spins left and may have enabled its button, so the
    // lock for a turning wheel has to come after it.
    if (spinning) {
        SetUsable(btnFreeSpin, false);
        SetUsable(btnVideoSpin, false);
    }
}

void LuckyWheel::SetupFreeRewards() {
    const PlayerDataManager* data = UiHelper::Data();
    const DataLuckyWheel* catalogue = Catalogue();
    if (!data || !catalogue) return;
    // Despite its name this counts free spins too, as StartRotateWheel raises it for both kinds.
    const int spins = data->GetNumberWatchVideoSpin();
    const std::size_t milestones = std::min(listItemFreeSpin.size(), catalogue->ListDataReceiveFrees.size());
    for (std::size_t i = 0; i < milestones; ++i)
        if (ItemFreeReward* item = listItemFreeSpin[i].Get()) item->Init(catalogue->ListDataReceiveFrees[i], spins);
    if (engine::Text* count = txtNumberWatchVideo.Get()) count->text = std::to_string(spins);
    // The share of the track covered, held at 1. With WidthBar at 700, 5 spins give 0.25 and put
    // the marker at x 175; 30 spins give 1 and x 700.
    const float c = std::min(static_cast<float>(spins) / ItemFreeReward::kSpinsAtEnd, 1.0f);
    if (engine::RectTransform* marker = rectPointNumberWatchVideoSpin.Get())
        marker->anchoredPosition = engine::Vec2(WidthBar * c, 55.0f);
    if (engine::Image* bar = imgBarProcessWatchVideo.Get()) bar->SetFillAmount(c);
}

void LuckyWheel::SetupTimeWaitFreeSpin() {
    PlayerDataManager* data = UiHelper::Data();
    if (!data || data->GetFreeSpin()) return;
    const WallClock::TimePoint now = WallClock::Now();
    // The stored spin time is never moved: a clock set back before it waits the longer, so
    // setting the clock back and forth cannot bring the free spin back early.
    const std::optional<WallClock::TimePoint> spun = DateTimeText::Parse(data->GetTimeLoginSpinFreeWheel());
    // A time that does not read (a damaged save) leaves nothing to wait for.
    const long long waited = spun ? SecondsBetween(*spun, now) : kFreeSpinWaitSeconds;
    // After two hours 25200 - 7200 leaves 18000 seconds. With the clock one hour before the stored
    // time, waited is -3600 and 28800 remain.
    totalTimeReset = static_cast<float>(kFreeSpinWaitSeconds - waited);
    if (totalTimeReset <= 0.0f) {
        EndCountdown();
        return;
    }
    isCoutdown = true;
    // `spun` is set here: a time that did not read counts as the full wait and has returned above.
    freeSpinDue_ = *spun + std::chrono::seconds(kFreeSpinWaitSeconds);
    WriteClock();
    ShowClock(true);
}

void LuckyWheel::SetLayoutBtnVideoSpin() {
    const PlayerDataManager* data = UiHelper::Data();
    const int left = data ? data->GetNumberWatchDailyVideo() : 0;
    if (engine::Text* count = txtNumberDaily.Get()) count->text = std::to_string(left);
    SetUsable(btnVideoSpin, left > 0);
}

void LuckyWheel::Update() {
    if (!isCoutdown) return;
    // Unscaled time, so that the countdown does not depend on the game's time scale.
    _time += engine::Time::unscaledDeltaTime;
    if (_time < 1.0f) return;
    _time = 0.0f;
    // Each tick reads the wall clock rather than counting ticks, so the wait ends on time
    // after the device slept; a clock set back meanwhile shows the longer wait.
    const long long left = freeSpinDue_ ? SecondsBetween(WallClock::Now(), *freeSpinDue_) : 0;
    totalTimeReset = static_cast<float>(left);
    if (totalTimeReset <= 0.0f) {
        EndCountdown();
        return;
    }
    WriteClock();
}

void LuckyWheel::EndCountdown() {
    totalTimeReset = 0.0f;
    isCoutdown = false;
    freeSpinDue_.reset();
    ShowClock(false);
    // The wait can end while the wheel turns; the button then stays off until the Init after the
    // payout comes through here again. The stored free-spin flag is not touched, so a later Init
    // finds the wait over from the stored time.
    SetUsable(btnFreeSpin, !IsSpinning());
}

void LuckyWheel::ShowClock(bool isShown) {
    if (engine::GameObject* clock = objClockFreeSpin.Get()) clock->SetActive(isShown);
}

void LuckyWheel::WriteClock() {
    // Hours and full minutes only: 18061 seconds are passed on as 5 and 1.
    const int seconds = static_cast<int>(totalTimeReset);
    if (engine::Text* clock = txtClockFreeSpin.Get())
        clock->text = Helper::FormatTimeIgnoreSecond(seconds / 3600, seconds % 3600 / 60, true);
}

void LuckyWheel::OnClickBtnFreeSpin() {
    UiHelper::PlayButtonSound();
    PlayerDataManager* data = UiHelper::Data();
    if (!data) return;
    // The stored text and freeSpinDue_ both come from this one value in whole seconds.
    const WallClock::TimePoint now = std::chrono::floor<std::chrono::seconds>(WallClock::Now());
    // Stored before the wheel turns, so closing the popup during the turn does not give the spin
    // back.
    data->SetFreeSpin(false);
    data->SetTimeLoginSpinFreeWheel(DateTimeText::Format(now));
    StartRotateWheel(true);
    isCoutdown = true;
    totalTimeReset = static_cast<float>(kFreeSpinWaitSeconds);
    freeSpinDue_ = now + std::chrono::seconds(kFreeSpinWaitSeconds);
    if (NotificationManager* notifications = NotificationManager::Instance()) notifications->SendNotiLuckyWheel();
}

void LuckyWheel::OnClickBtnVideoSpin() {
    UiHelper::PlayButtonSound();
    ActionWatchVideo();
}

void LuckyWheel::ActionWatchVideo() {
    // One request at a time: a second tap while one runs is ignored.
    if (engine::IsRunning(watchVideo_)) return;
    // The callback can come after the popup is gone; the handle is tested before it is used.
    engine::Handle<LuckyWheel> self(this);
    watchVideo_ = StartWatchVideo(*this, "video_reward_lucky_wheel", [self](int x) {
        if (self) self->OnRewardVideo(x);
    });
}

void LuckyWheel::OnRewardVideo(int x) {
    // With x at 0 or below, the wheel turns only if the popup is still shown.
    if (x > 0 || IsShow()) StartRotateWheel(false);
}

engine::Vec3 LuckyWheel::CalculateAngle(int indexPrize) {
    return engine::Vec3(0.0f, 0.0f, -kDegreesPerPiece * static_cast<float>(indexPrize) - 1800.0f);
}

void LuckyWheel::StartRotateWheel(bool isFree) {
    PlayerDataManager* data = UiHelper::Data();
    const DataLuckyWheel* catalogue = Catalogue();
    engine::Transform* disc = wheel.Get();
    if (!data || !catalogue || catalogue->ListDataRewrds.empty() || !disc) return;
    // A spin that comes while one still turns (a video paid out late): the first pays now.
    if (IsSpinning()) engine::Tweens::Kill(disc->gameObject(), true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundSpin();
    SetUsable(btnFreeSpin, false);
    SetUsable(btnVideoSpin, false);
    slotWheel = catalogue->GetIdLuckyWheel();
    spinIsFree_ = isFree;
    // Slot 3 gives -(8 - 3) * 45 - 5 * 360 = -2025 degrees, which comes to rest at 135, three
    // pieces round. Slot 0 gives -2160, six full turns. FastBeyond360 keeps the full turns instead
    // of taking the shortest way.
    angleTarget = engine::Vec3(0.0f, 0.0f,
                               -static_cast<float>(NUMBER_PIECE_OF_WHEEL - slotWheel) * kDegreesPerPiece -
                                   static_cast<float>(NUMBER_ROTATE_AROUND) * 360.0f);
    engine::Tweens::LocalRotate(*disc, angleTarget, TIME_ROTATE, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete([this] { OnCompleteRotate(); });
    // Held at 0, as a video paid out late may arrive when no daily spins are left.
    if (!isFree) data->SetNumberWatchDailyVideo(std::max(0, data->GetNumberWatchDailyVideo() - 1));
    // Counted at the start, so that the Init after the payout already shows the milestones with
    // this spin included.
    data->SetNumberWatchVideoSpin(data->GetNumberWatchVideoSpin() + 1);
}

void LuckyWheel::OnCompleteRotate() {
    PlayerDataManager* data = UiHelper::Data();
    const DataLuckyWheel* catalogue = Catalogue();
    // The slot is checked again, because it indexes the list only now, after the turn.
    if (!data || !catalogue || slotWheel < 0 || slotWheel >= static_cast<int>(catalogue->ListDataRewrds.size())) return;
    const DataRewardLuckyWheel& p = catalogue->ListDataRewrds[static_cast<std::size_t>(slotWheel)];
    int gold = 0;
    if (p.Type == TypeGift::GOLD) {
        gold = p.Amount;
    } else if (const std::optional<TypeEquipment> kind = RewardLuckyWheel::ItemKind(p.Type)) {
        if (data->GetUnlockSkin(*kind, p.IdType)) {
            // An item already owned is paid as its replacement gold. A new item leaves gold at 0
            // and so skips the gold payment below.
            gold = p.NumberCoinReplace;
        } else {
            RewardEndGame reward;
            reward.Type = *kind;
            reward.Id = p.IdType;
            reward.NumberCoinReplace = p.NumberCoinReplace;
            if (UiController* ui = UiHelper::Controller()) ui->OpenPopupReward(reward, TypeDialogReward::LUCKY_WHEEL);
            data->SetUnlockSkin(*kind, p.IdType);
        }
    }
    if (gold > 0) {
        AddGold(gold);
        PlayReward();
    }
    GameEvents::Emit("spin", {{"slot", slotWheel},
                              {"prize", ToString(p.Type)},
                              {"id", p.IdType},
                              {"gold", gold},
                              {"free", spinIsFree_}});
    // Redraws from the stored state, which brings the buttons, the clock and the track up to date
    // after the spin.
    Init();
}
