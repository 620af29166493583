#pragma once
#include "data/catalogues/RewardEndGame.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/TypeDialogReward.h"

class ForceBar;
class HeartControll;
class PopupChestKey;
class PopupRateGame;
class TapControll;
class PopupRewardEndGame;
class ShopCharacter;
class UICanvas;
class UISetting;
class UiLose;
class UiMainLobby;
class UiTop;
class UiWin;

// Holds every screen of the main scene and offers one entry point per screen.
class UiController : public engine::Component {
public:
    engine::Handle<::UiMainLobby> UiMainLobby;
    engine::Handle<::UiLose> UiLose;
    engine::Handle<::UiWin> UiWin;
    engine::Handle<ShopCharacter> ShopCharater;
    // The purchase shop and the lucky wheel.
    engine::Handle<UICanvas> ShopIap;
    engine::Handle<UICanvas> LuckeyWheel;
    // The rating popup, an overlay of its own.
    engine::Handle<::PopupRateGame> PopupRateGame;
    engine::Handle<::UiTop> UiTop;
    engine::Handle<::PopupRewardEndGame> PopupRewardEndGame;
    engine::Handle<::PopupChestKey> PopupChestKey;
    // Ours: the settings screen, opened from the lobby and the top bar.
    engine::Handle<::UISetting> UISetting;
    // The loading overlay, the tutorial hand and the joystick object (not used by any behaviour).
    engine::Handle<engine::GameObject> Loading;
    engine::Handle<engine::GameObject> ObjTutHand;
    engine::Handle<engine::GameObject> ObjJoyStick;
    // The finale's widgets.
    engine::Handle<::TapControll> TapControll;
    engine::Handle<::HeartControll> HeartControll;
    engine::Handle<::ForceBar> ForceBar;

    // Resets the screens for a level: the "Movement" stick off; the force bar, the hearts and
    // the tap button hidden, the tap caption back.
    void Init();
    // Shows or hides the force bar; opening it starts the hand's sweep.
    void OpenUiForceBar(bool open);
    void ShowHeart(bool isShow);
    void TapBtn(bool open);
    // Lowers the hero's or the boss's heart fill by lost / max.
    void TruHeartPlayer(float lost, float max);
    void TruHeartBoss(float lost, float max);
    // The finale's bonus on the win screen: its caption and the gold its video grants.
    void Set_Coin_Bonus(int gold);
    void OpenUiLose();
    // Shows the win screen, then initialises it with the bonus gold.
    void OpenUiWin(int gold);
    void OpenShopCharacter();
    void OpenShopIap();
    // Nothing while the reward popup is shown; else shows it, then initialises it.
    void OpenPopupReward(const RewardEndGame& reward, TypeDialogReward type);
    // Shows the chest room, then initialises it with the reward on offer.
    void OpenPopupChestKey(const RewardEndGame& reward);
    void OpenLuckyWheel();
    // Shows the rating popup (the scene's, else the one instance).
    void OpenRateGame();
    void OpenSetting();
    void OpenLoading(bool isLoading);
    void ActiveTutHand(bool isActive);
    // Back (Esc, a controller's B) goes to the front-most popup: the message popup closes;
    // while a video is being fetched back waits; the rating popup takes it as its confirm
    // (which keeps it open until stars are chosen); a screen closes (OnBackPressed); the
    // full-screen ad and the store's sheet ignore it. The lobby and the result screens are
    // left only through their own buttons, so back does nothing while one of them is in front.
    void HandleBack();

private:
    // Creation: shows what purchases grant (sound, reward popup, the lobby's no-ads button).
    void Awake() override;
    // Update: carries out this frame's back press; tells the player once when saving fails.
    void Update() override;
    void TellSaveFailure();
    ::PopupRateGame* RateGame() const;

    int toldFailureSpell_ = 0;
};
