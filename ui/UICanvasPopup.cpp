/*
 * Makes whichever of the background and close buttons exist hide the popup.
 */
#include "ui/UICanvasPopup.h"

void UICanvasPopup::Awake() {
    UICanvas::Awake();
    for (const engine::Handle<engine::Button>& button : {btnBG, btnClose})
        if (engine::Button* b = button.Get()) b->onClick.AddListener([this] { Show(false, true); });
}
