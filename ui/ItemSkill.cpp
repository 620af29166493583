#include "ui/ItemSkill.h"

#include "data/PlayerDataManager.h"
#include "ui/ShopCharacter.h"

void ItemSkill::OnClickBtnView() {
    ItemSkinShop::OnClickBtnView();
    Preview(TypeEquipment::SKILL, Id());
}

// Gold and videos only redraw the cell itself.
void ItemSkill::Refresh() { Init(dataShop); }

// The default skill 0 comes back, rather than none.
void ItemSkill::Remove() {
    if (PlayerDataManager* data = Data()) data->SetIdEquipSkin(TypeEquipment::SKILL, 0);
    Preview(TypeEquipment::SKILL, 0);
    Init(dataShop);
}

void ItemSkill::Use() {
    if (PlayerDataManager* data = Data()) data->SetIdEquipSkin(TypeEquipment::SKILL, Id());
    Preview(TypeEquipment::SKILL, Id());
    if (ShopCharacter* shop = shopCharacter.Get()) shop->ReloadLayoutShopSkill();
}
