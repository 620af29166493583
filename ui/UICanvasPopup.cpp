#include "ui/UICanvasPopup.h"

void UICanvasPopup::Awake() {
    UICanvas::Awake();
    if (engine::Button* background = btnBG.Get()) background->onClick.AddListener([this] { Show(false, true); });
}
