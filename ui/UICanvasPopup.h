#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "ui/UICanvas.h"

// A popup closed by a tap on its full-screen background (or back).
class UICanvasPopup : public UICanvas {
public:
    engine::Handle<engine::Button> btnBG;
    // Ours: a close button, when the popup has one.
    engine::Handle<engine::Button> btnClose;

protected:
    // Creation: the background and close buttons close the popup.
    void Awake() override;
};
