#pragma once
#include "ui/ItemSkinShop.h"

// A hat cell (hats have no look on the preview yet).
class ItemHat : public ItemSkinShop {
public:
    void OnClickBtnView() override;

protected:
    TypeEquipment Kind() const override { return TypeEquipment::HAT; }
    const char* VideoPlacement() const override { return "video_shop_hat"; }
    void Refresh() override;
    void Remove() override;
    void Use() override;
};
