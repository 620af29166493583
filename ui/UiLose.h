#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "ui/UICanvas.h"

// The lose screen, opened by the end of a lost level.
class UiLose : public UICanvas {
public:
    // The retry button.
    engine::Handle<engine::Button> btnRetry;

    void Show(bool isShown, bool isHideMain) override;
    // Retry: closes the screen, asks for the "end_game_lose" interstitial and loads the same
    // level again.
    void OnClickBtnRetry();

protected:
    // Registers the retry button's handler.
    void Awake() override;
};
