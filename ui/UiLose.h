#pragma once
#include "ui/UICanvas.h"

// The lose screen, opened by the end of a lost level.
class UiLose : public UICanvas {
public:
    void Show(bool isShown, bool isHideMain) override;
};
