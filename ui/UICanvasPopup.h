#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "ui/UICanvas.h"

// A popup closed by a tap on its full-screen background (or back).
class UICanvasPopup : public UICanvas {
public:
    engine::Handle<engine::Button> btnBG;

protected:
    // Creation: the background button closes the popup.
    void Awake() override;
};
