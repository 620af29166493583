/*
 * Tries on, equips and removes skins, with Refresh serving both a new unlock and Use.
 */
#include "ui/ItemSkin.h"

#include "data/PlayerDataManager.h"
#include "ui/ShopCharacter.h"

void ItemSkin::OnClickBtnView() {
    ItemSkinShop::OnClickBtnView();
    Preview(TypeEquipment::SKIN, Id());
}

void ItemSkin::Refresh() {
    ShopCharacter* shop = shopCharacter.Get();
    Preview(TypeEquipment::SKIN, Id());
    if (shop) shop->ReloadLayoutShopSkin();
}

void ItemSkin::Remove() {
    if (PlayerDataManager* data = Data()) data->SetIdEquipSkin(TypeEquipment::SKIN, -1);
    // The player data keeps -1 for no skin, while the preview is given id 0.
    Preview(TypeEquipment::SKIN, 0);
    Init(dataShop);
}

void ItemSkin::Use() {
    if (PlayerDataManager* data = Data()) data->SetIdEquipSkin(TypeEquipment::SKIN, Id());
    Refresh();
}
