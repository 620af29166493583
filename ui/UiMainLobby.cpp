/*
 * Refreshes the lobby from stored player data on each showing and turns button taps into calls on
 * the screen controller, the level flow, the purchases and the rewarded video. The gift box is the
 * one stateful part: the stored gift time decides in Show whether the box or the countdown
 * appears, the video's callback pays the gift and stores a new time, and Update redraws the
 * countdown from a cached due time. IsShowGift and OnRewardGift share the first-gift flag, so the
 * box has to be offered before its reward is paid.
 */
#include "ui/UiMainLobby.h"

#include "ui/PopupChestKey.h"
#include "ui/UiController.h"

#include <chrono>
#include <optional>
#include <string>

#include "audio/SoundManager.h"
#include "data/GameContent.h"
#include "data/PlayerDataManager.h"
#include "data/Profile.h"
#include "data/catalogues/Catalogues.h"
#include "data/catalogues/DataShopSkin.h"
#include "engine/core/Random.h"
#include "framework/DateTimeText.h"
#include "framework/TypeDialogReward.h"
#include "framework/WallClock.h"
#include "game/GameManager.h"
#include "services/IapController.h"
#include "ui/ActionWatchVideo.h"
#include "ui/MoreGamePanel.h"
#include "ui/KeyIcons.h"
#include "ui/UiController.h"
#include "ui/UiHelper.h"
#include "ui/UiRemainTimeToPlay.h"

namespace {
// A random unowned item of `type` from `items` that the wheel does not give; -1 when none.
int DrawUnowned(const std::vector<DataShop>& items, TypeEquipment type) {
    // Without player data ownership can't be checked, so nothing is drawn rather than risking an
    // item already owned.
    const PlayerDataManager* data = UiHelper::Data();
    if (!data) return -1;
    std::vector<int> ids;
    for (const DataShop& item : items)
        if (!data->GetUnlockSkin(type, item.idSkin) && !HasFlag(item.typeUnlock, TypeUnlockSkin::SPIN))
            ids.push_back(item.idSkin);
    // The empty test has to come first, as there is no index to draw from an empty list. With ids
    // {4, 9, 12} the draw picks a position among three, and the id there is returned, not the
    // position.
    return ids.empty() ? -1 : ids[static_cast<std::size_t>(engine::Random::Index(static_cast<int>(ids.size())))];
}

const DataShopSkin* ShopCatalogue() {
    const Catalogues* catalogues = GameContent::catalogues();
    return catalogues ? catalogues->dataShopSkin.get() : nullptr;
}

// Seconds since the stored gift time; nullopt when none is stored or it does not read.
std::optional<long long> SecondsSinceGift(const PlayerDataManager& data) {
    // The cast drops fractions toward zero: 599.9 seconds reads as 599, and a stored time half a
    // second ahead reads as 0, not as negative.
    const std::optional<WallClock::TimePoint> t = DateTimeText::Parse(data.GetTimeLoginOpenGift());
    if (!t) return std::nullopt;
    return std::chrono::duration_cast<std::chrono::seconds>(WallClock::Now() - *t).count();
}
}  // namespace

void UiMainLobby::Awake() {
    UICanvas::Awake();
    // The play button is held as a plain object, so its Button component is looked up here instead
    // of going through Hook.
    if (engine::GameObject* play = btnHide.Get())
        if (auto* button = play->GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnClickBtnPlay(); });
    UiHelper::Hook(btnLuckySpin, [this] { OnClickBtnSpin(); });
    UiHelper::Hook(btnSkin, [this] { OnClickShopSkin(); });
    UiHelper::Hook(btnShop, [this] { OnClickBtnShopIap(); });
    UiHelper::Hook(btnNoAds, [this] { OnClickBtnNoAds(); });
    UiHelper::Hook(btnSetting, [this] { OnClickBtnSetting(); });
    UiHelper::Hook(btnGift, [this] { OnClickBtnGift(); });
    UiHelper::Hook(btnMoreGame, [this] { OnClickBtnMoreGame(); });
}

void UiMainLobby::OnClickBtnMoreGame() {
    UiHelper::PlayButtonSound();
    if (::MoreGamePanel* panel = moreGamePanel.Get()) panel->Show(true, false);
}

void UiMainLobby::Show(bool isShown, bool) {
    // The caller's second argument is ignored and false is passed on. What follows tests IsShow,
    // the state the base call left, rather than the request.
    UICanvas::Show(isShown, false);
    if (!IsShow()) {
        if (engine::GameObject* play = btnHide.Get()) play->SetActive(false);
        return;
    }
    Init();
    // Ask once per showing: a true answer may restart the stored time, so a second call straight
    // after could answer false. It also comes before the countdown, which reads the time this call
    // may have rewritten.
    const bool gift = IsShowGift();
    if (engine::Button* box = btnGift.Get()) box->gameObject().SetActive(gift);
    ShowGiftCountdown(!gift);
    // The chest room opens as the lobby's state begins, before the lobby shows: it stays in
    // front rather than under the lobby's buttons (showing a shown screen brings it forward).
    if (UiController* ui = UiHelper::Controller())
        if (PopupChestKey* chests = ui->PopupChestKey.Get(); chests && chests->IsShow()) chests->Show(true, true);
}

// Call after any change to the stored gift time, because the due time is cached here and Update
// does not read storage. A gift stored at 12:00:00 gives 12:10:00; a missing or unreadable time
// clears the cache, and Update then leaves the text alone.
void UiMainLobby::ShowGiftCountdown(bool isShown) {
    UiRemainTimeToPlay* countdown = giftTime.Get();
    if (!countdown) return;
    countdown->ActiveUI(isShown);
    const PlayerDataManager* data = UiHelper::Data();
    const std::optional<WallClock::TimePoint> opened = data ? DateTimeText::Parse(data->GetTimeLoginOpenGift()) : std::nullopt;
    giftDue_ = opened ? std::optional(*opened + std::chrono::seconds(kGiftEverySeconds)) : std::nullopt;
}

void UiMainLobby::Init() {
    SetLayoutKey();
    GameManager* game = GameManager::Instance();
    // With no game controller the caption falls back to "LEVEL 1".
    if (engine::Text* caption = txtCurentLevel.Get())
        caption->text = "LEVEL " + std::to_string(game ? game->DataLevel().DisplayLevel() : 1);
    const PlayerDataManager* data = UiHelper::Data();
    // The button can be pressed unless the data confirms ad removal; missing data leaves it
    // enabled.
    if (engine::Button* noAds = btnNoAds.Get()) noAds->interactable = !(data && data->IsNoAds());
}

void UiMainLobby::SetLayoutKey() {
    const PlayerDataManager* data = UiHelper::Data();
    KeyIcons::Show(listImgKeys, data ? data->GetKey() : 0);
}

bool UiMainLobby::IsShowGift() {
    PlayerDataManager* data = UiHelper::Data();
    if (!data) return false;
    // Nothing is stored on this path, so the first gift is offered at every showing until it is
    // claimed. The flag lasts until OnRewardGift clears it.
    if (data->GetTimeLoginOpenGift().empty()) {
        isFistOpen = true;
        return true;
    }
    const std::optional<long long> since = SecondsSinceGift(*data);
    // A clock set back before the stored time starts the ten minutes again from now, rather
    // than locking the box until the clock catches up.
    if (since && *since < 0) data->SetTimeLoginOpenGift(DateTimeText::Format(WallClock::Now()));
    // After a clock reset the old negative value is still held, so this test also ends that case
    // with the box closed. Otherwise 599 closes it and 600 opens it. An unreadable time skips both
    // tests, is overwritten below and opens the box.
    if (since && *since < kGiftEverySeconds) return false;
    // The wait restarts when the box is offered, not just when it is claimed: leaving it unopened
    // puts the next offer 600 seconds from this showing.
    data->SetTimeLoginOpenGift(DateTimeText::Format(WallClock::Now()));
    return true;
}

void UiMainLobby::Update() {
    UiRemainTimeToPlay* countdown = giftTime.Get();
    if (!countdown || !giftDue_ || !countdown->gameObject().activeSelf()) return;
    // The remainder goes negative once the due time passes, which the countdown reads as 0.
    // Reaching zero does not bring the box up here; that is decided at the next Show.
    countdown->SetLayout(std::chrono::duration<float>(*giftDue_ - WallClock::Now()).count());
}

void UiMainLobby::OnClickBtnPlay() {
    GameManager* game = GameManager::Instance();
    // While no level is ready the tap has no effect at all: the lobby stays up and no sound plays.
    if (!game || !game->CurrentLevelManager()) return;
    game->StartCurrentLevel();
    Show(false, true);
    UiHelper::PlayButtonSound();
}

void UiMainLobby::OnClickBtnSpin() {
    if (UiController* ui = UiHelper::Controller()) ui->OpenLuckyWheel();
    UiHelper::PlayButtonSound();
}

void UiMainLobby::OnClickShopSkin() {
    if (UiController* ui = UiHelper::Controller()) ui->OpenShopCharacter();
    UiHelper::PlayButtonSound();
}

void UiMainLobby::OnClickBtnShopIap() {
    if (UiController* ui = UiHelper::Controller()) ui->OpenShopIap();
    UiHelper::PlayButtonSound();
}

void UiMainLobby::OnClickBtnNoAds() {
    if (IapController* iap = IapController::Instance()) iap->PurchaseProduct(static_cast<int>(IdPack::NO_ADS_BASIC));
    UiHelper::PlayButtonSound();
}

void UiMainLobby::OnClickBtnSetting() {
    if (UiController* ui = UiHelper::Controller()) ui->OpenSetting();
}

void UiMainLobby::OnClickBtnGift() {
    // One request at a time: a second tap while one runs is ignored.
    if (engine::IsRunning(watchVideo_)) return;
    // The video can outlast the lobby, so the callback holds a handle and tests it instead of
    // using a bare pointer.
    engine::Handle<UiMainLobby> self(this);
    watchVideo_ = StartWatchVideo(*this, "video_reward_gift_box", [self](int x) {
        if (self) self->OnRewardGift(x);
    });
    UiHelper::PlayButtonSound();
}

bool UiMainLobby::GrantItemGift() {
    PlayerDataManager* data = UiHelper::Data();
    UiController* ui = UiHelper::Controller();
    if (!data) return false;
    // Skins come first; a hat is tried only when no skin can be drawn. At most one item is
    // granted, and the result tells the caller whether gold is still owed.
    for (const TypeEquipment type : {TypeEquipment::SKIN, TypeEquipment::HAT}) {
        const int id = type == TypeEquipment::SKIN ? GetIdSkin() : GetIdHat();
        if (id == -1) continue;
        RewardEndGame reward;
        reward.Type = type;
        reward.Id = id;
        // The popup is optional: without a screen controller the item is still unlocked below.
        if (ui) ui->OpenPopupReward(reward, TypeDialogReward::LUCKY_WHEEL);
        data->SetUnlockSkin(type, id);
        return true;
    }
    return false;
}

void UiMainLobby::OnRewardGift(int) {
    PlayerDataManager* data = UiHelper::Data();
    if (!data) return;
    // The time is stored before the countdown is shown, since the countdown reads it back. The
    // next gift is therefore due 600 seconds after the claim.
    data->SetTimeLoginOpenGift(DateTimeText::Format(WallClock::Now()));
    if (engine::Button* box = btnGift.Get()) box->gameObject().SetActive(false);
    ShowGiftCountdown(true);
    // The first gift skips the roll and tries an item at once. If nothing is left to grant it
    // falls through to gold, with the flag already cleared.
    if (isFistOpen) {
        isFistOpen = false;
        if (GrantItemGift()) return;
    } else if (engine::Random::Int(0, 99) >= 80 && GrantItemGift()) {
        return;
    }
    GameManager* game = GameManager::Instance();
    if (::Profile* profile = game ? game->Profile() : nullptr) profile->AddGold(engine::Random::Int(200, 999), "gift_box");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
}

int UiMainLobby::GetIdSkin() {
    // A missing catalogue gives -1, the same answer as an exhausted list, so callers handle one
    // case.
    const DataShopSkin* shop = ShopCatalogue();
    return shop ? DrawUnowned(shop->listDataShopSkins, TypeEquipment::SKIN) : -1;
}

int UiMainLobby::GetIdHat() {
    const DataShopSkin* shop = ShopCatalogue();
    return shop ? DrawUnowned(shop->listDataShopHats, TypeEquipment::HAT) : -1;
}

void UiMainLobby::Hack() {
    GameManager* game = GameManager::Instance();
    if (::Profile* profile = game ? game->Profile() : nullptr) profile->AddGold(100000, "");
}
