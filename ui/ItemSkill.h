#pragma once
#include "ui/ItemSkinShop.h"

// A skill cell; its videos count under the pet placement, as the game has always sent them.
class ItemSkill : public ItemSkinShop {
public:
    void OnClickBtnView() override;

protected:
    TypeEquipment Kind() const override { return TypeEquipment::SKILL; }
    const char* VideoPlacement() const override { return "video_shop_pet"; }
    bool ShowsItemBackground() const override { return false; }
    void Refresh() override;
    void Remove() override;
    void Use() override;
};
