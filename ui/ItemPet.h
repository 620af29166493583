#pragma once
#include "ui/ItemSkinShop.h"

// A pet cell: the pet preview follows what is tapped, bought or used.
class ItemPet : public ItemSkinShop {
public:
    void OnClickBtnView() override;

protected:
    TypeEquipment Kind() const override { return TypeEquipment::PET; }
    const char* VideoPlacement() const override { return "video_shop_pet"; }
    void Refresh() override;
    void Remove() override;
    void Use() override;
};
