/*
 * Stores the equipped hat id, shows it on the preview and has the shop reload its hats.
 */
#include "ui/ItemHat.h"

#include "data/PlayerDataManager.h"
#include "ui/ShopCharacter.h"

void ItemHat::OnClickBtnView() {
    ItemSkinShop::OnClickBtnView();
    Preview(TypeEquipment::HAT, Id());
}

void ItemHat::Refresh() {
    ShopCharacter* shop = shopCharacter.Get();
    Preview(TypeEquipment::HAT, Id());
    if (shop) shop->ReloadLayoutShopHat();
}

void ItemHat::Remove() {
    if (PlayerDataManager* data = Data()) data->SetIdEquipSkin(TypeEquipment::HAT, -1);
    ShopCharacter* shop = shopCharacter.Get();
    Preview(TypeEquipment::HAT, -1);
    if (shop) shop->ReloadLayoutShopHat();
}

void ItemHat::Use() {
    // Stored before the reload, because a cell chooses between its remove and use buttons by
    // comparing its own id with the stored one.
    if (PlayerDataManager* data = Data()) data->SetIdEquipSkin(TypeEquipment::HAT, Id());
    OnClickBtnView();
    if (ShopCharacter* shop = shopCharacter.Get()) shop->ReloadLayoutShopHat();
}
