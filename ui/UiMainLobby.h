#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "ui/UICanvas.h"

// The lobby, shown over a freshly loaded level until the player taps play.
class UiMainLobby : public UICanvas {
public:
    // The play button.
    engine::Handle<engine::GameObject> btnHide;
    engine::GameObject* BtnPlay() const { return btnHide.Get(); }

    // The base Show; a hidden lobby also hides its play button.
    void Show(bool isShown, bool isHideMain) override;
    // The play button: starts the race when a level is ready (ignored while one loads),
    // hides the lobby, plays the button sound.
    void OnClickBtnPlay();
    void ShowAniHide() { Show(false, true); }
    void ActiveMainLobby() { Show(true, true); }

protected:
    // Registers the play button's handler.
    void Awake() override;
};
