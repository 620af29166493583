#pragma once
#include "ui/ItemSkinShop.h"

// A skin cell: the preview wears what is tapped, bought or used.
class ItemSkin : public ItemSkinShop {
public:
    void OnClickBtnView() override;

protected:
    TypeEquipment Kind() const override { return TypeEquipment::SKIN; }
    const char* VideoPlacement() const override { return "video_shop_skin"; }
    void Refresh() override;
    void Remove() override;
    void Use() override;
};
