#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "ui/UICanvasPopup.h"

class ElementPackIap;

// The pack shop: one buy button per pack, with the store's prices.
class ShopIAP : public UICanvasPopup {
public:
    std::vector<engine::Handle<ElementPackIap>> listElementPackIap;

    ShopIAP();
    // Shows or hides the shop; every pack button is set up again each time it opens.
    void Show(bool isShown, bool isHideMain) override;
    void Init();
    void OnBackPressed() override;
};
