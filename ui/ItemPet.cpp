/*
 * Equips and removes pets, showing them through the shop's pet calls rather than the base's
 * Preview.
 */
#include "ui/ItemPet.h"

#include "data/PlayerDataManager.h"
#include "ui/ShopCharacter.h"

void ItemPet::OnClickBtnView() {
    ItemSkinShop::OnClickBtnView();
    if (ShopCharacter* shop = shopCharacter.Get()) shop->ChangePet(Id());
}

void ItemPet::Refresh() {
    if (ShopCharacter* shop = shopCharacter.Get()) {
        shop->ChangePet(Id());
        shop->ReloadLayoutShopPet();
    }
}

void ItemPet::Remove() {
    if (PlayerDataManager* data = Data()) data->SetIdEquipSkin(TypeEquipment::PET, -1);
    if (ShopCharacter* shop = shopCharacter.Get()) shop->InitPet();
    // Redraws this cell alone: with -1 stored, its remove button gives way to use.
    Init(dataShop);
}

void ItemPet::Use() {
    if (PlayerDataManager* data = Data()) data->SetIdEquipSkin(TypeEquipment::PET, Id());
    Refresh();
}
