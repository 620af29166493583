/*
 * Opens the game's screens and popups for other code, and routes the back button. Screens are
 * reached through handles, and a request for one whose handle is empty does nothing. Awake
 * subscribes to granted gifts so that they are shown or sounded, and Init puts the race widgets in
 * their hidden starting state. Each Update handles back first, then reports a new spell of failed
 * saves. Screens that need data are shown first and given it afterwards through their Init.
 */
#include "ui/UiController.h"

#include "engine/input/InputSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiSystem.h"
#include <string>

#include "obstacles/ForceBar.h"
#include "obstacles/HeartControll.h"
#include "obstacles/TapControll.h"
#include "audio/SoundManager.h"
#include "data/catalogues/DataElementGift.h"
#include "services/IapController.h"
#include "ui/PopupChestKey.h"
#include "ui/PopupDialogCanvas.h"
#include "ui/PopupRateGame.h"
#include "ui/PopupRewardEndGame.h"
#include "ui/ShopCharacter.h"
#include "ui/TutorialHints.h"
#include "ui/UISetting.h"
#include "ui/UiMainLobby.h"
#include "ui/UiLose.h"
#include "ui/UiWin.h"
#include "ui/WaitingCanvas.h"

namespace {
void ShowScreen(UICanvas* screen) {
    if (screen) screen->Show(true, true);
}
}  // namespace

void UiController::Awake() {
    // The first levels' hints live beside the screens and show through the tutorial hand.
    if (ObjTutHand && !GetComponent<TutorialHints>()) gameObject().AddComponent<TutorialHints>().hand = ObjTutHand;
    // The subscription is tried only here, so the IapController must exist by the time this Awake
    // runs.
    IapController* iap = IapController::Instance();
    if (!iap) return;
    // The callback holds a handle instead of a bare this, so a gift granted after this object is
    // destroyed is ignored.
    engine::Handle<::UiController> self(this);
    iap->onGiftGranted.Subscribe([self](const DataElementGift& gift) {
        if (!self) return;
        switch (gift.type) {
            case TypeGift::GOLD:
                if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
                break;
            case TypeGift::REMOVE_ADS:
                // The leading :: names the type, because the member of the same name hides it
                // inside this class.
                if (::UiMainLobby* lobby = self->UiMainLobby.Get())
                    if (engine::Button* noAds = lobby->BtnNoAds()) noAds->interactable = false;
                break;
            case TypeGift::SKIN: {
                // Shown as a wheel prize.
                RewardEndGame reward;
                reward.Type = TypeEquipment::SKIN;
                reward.Id = IapController::kPackSkin;
                // This only displays the gift. If the reward popup is already open,
                // OpenPopupReward returns and this prize is not shown.
                self->OpenPopupReward(reward, TypeDialogReward::LUCKY_WHEEL);
                break;
            }
            default: break;
        }
    });
}

void UiController::Init() {
    engine::InputSystem::Get().Find("Movement").SetEnabled(false);
    // The bar's own active flag is set here because OpenUiForceBar only switches the object that
    // carries the ForceBar component.
    if (::ForceBar* bar = ForceBar.Get())
        if (engine::GameObject* barObject = bar->Bar.Get()) barObject->SetActive(true);
    OpenUiForceBar(false);
    if (::HeartControll* hearts = HeartControll.Get()) hearts->Show(false);
    if (::TapControll* tap = TapControll.Get()) tap->Init();
    TapBtn(false);
}

void UiController::OpenUiForceBar(bool open) {
    ::ForceBar* bar = ForceBar.Get();
    if (!bar) return;
    bar->gameObject().SetActive(open);
    // Started only after the object is active; closing just hides the object.
    if (open) bar->StartMove();
}

void UiController::ShowHeart(bool isShow) {
    if (::HeartControll* hearts = HeartControll.Get()) hearts->Show(isShow);
}

void UiController::TapBtn(bool open) {
    if (::TapControll* tap = TapControll.Get()) tap->Show(open);
}

void UiController::TruHeartPlayer(float lost, float max) {
    if (::HeartControll* hearts = HeartControll.Get()) hearts->TrumauPlayer(lost, max);
}

void UiController::TruHeartBoss(float lost, float max) {
    if (::HeartControll* hearts = HeartControll.Get()) hearts->TrumauBoss(lost, max);
}

void UiController::OpenUiLose() {
    if (::UiLose* lose = UiLose.Get()) lose->Show(true, true);
}

void UiController::OpenUiWin(int gold) {
    ::UiWin* win = UiWin.Get();
    if (!win) return;
    // A screen placed hidden runs its Awake inside its first Show, so Init has to come after it.
    win->Show(true, true);
    win->Init(gold);
}

void UiController::OpenShopCharacter() {
    if (ShopCharacter* shop = ShopCharater.Get()) shop->Show(true, true);
}

void UiController::OpenShopIap() { ShowScreen(ShopIap.Get()); }

void UiController::OpenLuckyWheel() { ShowScreen(LuckeyWheel.Get()); }

::PopupRateGame* UiController::RateGame() const {
    // The assigned handle wins; the shared instance is the fallback, so the result is null only
    // when both are missing.
    return PopupRateGame ? PopupRateGame.Get() : ::PopupRateGame::Instance();
}

void UiController::OpenRateGame() {
    if (::PopupRateGame* rate = RateGame()) rate->Show();
}

void UiController::OpenSetting() {
    if (::UISetting* setting = UISetting.Get()) setting->Open();
}

void UiController::OpenPopupReward(const RewardEndGame& reward, TypeDialogReward type) {
    ::PopupRewardEndGame* popup = PopupRewardEndGame.Get();
    // A popup that is already open keeps its current reward; the new one is dropped, not queued.
    if (!popup || popup->IsShow()) return;
    popup->Show(true, true);
    popup->Init(reward, type);
}

void UiController::Set_Coin_Bonus(int gold) {
    ::UiWin* win = UiWin.Get();
    if (!win) return;
    // Changes the win screen's amount without showing it. The value is stored even when the
    // caption is missing.
    win->Main_Gold = gold;
    if (engine::Text* caption = win->textCoin_Bonus.Get()) caption->text = std::to_string(gold);
}

void UiController::OpenPopupChestKey(const RewardEndGame& reward) {
    ::PopupChestKey* popup = PopupChestKey.Get();
    if (!popup) return;
    popup->Show(true, true);
    // Unlike OpenPopupReward, there is no check for an open popup, so a second call runs Init
    // again with the new reward.
    popup->Init(reward);
}

void UiController::Update() {
    // Back is handled before the save message is raised, so a press cannot close a message that
    // appears in the same frame.
    if (engine::InputSystem::Get().backThisFrame()) HandleBack();
    TellSaveFailure();
}

void UiController::TellSaveFailure() {
    // Once per spell of failing writes, not at every write that fails. Lines short enough for
    // the message popup.
    const int spell = engine::Prefs::FailureSpell();
    if (spell == toldFailureSpell_) return;
    const engine::Prefs::FailureKind kind = engine::Prefs::LastFailureKind();
    // Returning before the spell is recorded means it is looked at again next frame, once a kind
    // may be known.
    if (kind == engine::Prefs::FailureKind::None) return;
    // Recorded before the dialog is looked up, so a spell counts as told even when there is no
    // dialog to show it.
    toldFailureSpell_ = spell;
    const char* text = "Could not save.\nTry again later.";
    switch (kind) {
        // Each kind with its own advice replaces the general text above; Other keeps it, and None
        // has already returned.
        case engine::Prefs::FailureKind::DiskFull: text = "Could not save.\nFree some disk space\nand try again."; break;
        case engine::Prefs::FailureKind::Locked:
            text = "Could not save.\nAnother program is\nusing the saved data.";
            break;
        case engine::Prefs::FailureKind::ReadOnly: text = "Could not save.\nThe saved data\nis read-only."; break;
        case engine::Prefs::FailureKind::None:
        case engine::Prefs::FailureKind::Other: break;
    }
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) dialog->Show(text);
}

void UiController::HandleBack() {
    // Back belongs to the front-most popup, as every other input does; the full-screen ad and
    // the store's sheet close only through their own buttons.
    if (engine::GameObject* front = engine::UiSystem::Get().FrontModal()) {
        // The dialog and the rating popup close through their own Hide. Other screens get the
        // virtual OnBackPressed, so the settings screen also resumes the game.
        if (PopupDialogCanvas* dialog = front->GetComponent<PopupDialogCanvas>()) dialog->Hide();
        else if (::PopupRateGame* rate = front->GetComponent<::PopupRateGame>()) rate->Hide();
        else if (UICanvas* screen = front->GetComponent<UICanvas>(); screen && screen->IsShow()) screen->OnBackPressed();
        // Returns even when nothing was closed, so a press never reaches the screens behind a
        // modal.
        return;
    }
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance(); dialog && dialog->isShow) {
        dialog->Hide();
        return;
    }
    // While the waiting screen is up, the press is swallowed and nothing behind it closes.
    if (WaitingCanvas* waiting = WaitingCanvas::Instance(); waiting && waiting->isShow) return;
    if (::PopupRateGame* rate = RateGame(); rate && rate->gameObject().activeInHierarchy()) {
        rate->Hide();
        return;
    }
    const auto& screens = transform().children();
    // Walks from the last child, which is the front one. With children lobby, A, B where B is
    // hidden and A is an ordinary shown screen, B is skipped, A gets the press and the lobby is
    // not reached.
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        engine::GameObject& object = (*it)->gameObject();
        auto* screen = object.GetComponent<UICanvas>();
        if (!screen || !screen->IsShow() || !object.activeInHierarchy()) continue;
        // screen is not null here, so an empty handle, which casts to null, cannot match.
        const bool flowScreen = screen == static_cast<UICanvas*>(UiMainLobby.Get()) ||
                                screen == static_cast<UICanvas*>(UiWin.Get()) ||
                                screen == static_cast<UICanvas*>(UiLose.Get());
        // The lobby and the result screens ignore back, yet still end the search, so one press
        // acts on at most one screen.
        if (!flowScreen) screen->OnBackPressed();
        return;
    }
}

void UiController::OpenLoading(bool isLoading) {
    if (engine::GameObject* loading = Loading.Get()) loading->SetActive(isLoading);
}

void UiController::ActiveTutHand(bool isActive) {
    // The tutorial hints' widgets are built under this object, so turning it off hides them too.
    if (engine::GameObject* hand = ObjTutHand.Get()) hand->SetActive(isActive);
}
