#pragma once
#include "data/catalogues/RewardEndGame.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

class PopupChestKey;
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
    engine::Handle<::UiTop> UiTop;
    engine::Handle<::PopupChestKey> PopupChestKey;
    // The loading overlay, the tutorial hand and the joystick object (not used by any behaviour).
    engine::Handle<engine::GameObject> Loading;
    engine::Handle<engine::GameObject> ObjTutHand;
    engine::Handle<engine::GameObject> ObjJoyStick;

    // Resets the screens for a level: the "Movement" stick off. The finale widgets are reset
    // here too once they exist.
    void Init();
    void OpenUiLose();
    // Shows the win screen, then initialises it with the bonus gold.
    void OpenUiWin(int gold);
    // Shows the chest room, then initialises it with the reward on offer.
    void OpenPopupChestKey(const RewardEndGame& reward);
    void OpenLoading(bool isLoading);
    void ActiveTutHand(bool isActive);
    // Back (Esc, a controller's B): the front-most shown screen closes (OnBackPressed). The
    // lobby and the result screens are left only through their own buttons, so back does
    // nothing while one of them is in front.
    void HandleBack();

private:
    // Update: carries out this frame's back press.
    void Update() override;
};
