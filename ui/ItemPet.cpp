#include "ui/ItemPet.h"

#include "data/PlayerDataManager.h"
#include "data/catalogues/DataTexture.h"
#include "ui/ShopCharacter.h"

const std::string* ItemPet::IconOf(const DataTexture& textures, int id) const { return textures.GetIconPet(id); }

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
    Init(dataShop);
}

void ItemPet::Use() {
    if (PlayerDataManager* data = Data()) data->SetIdEquipSkin(TypeEquipment::PET, Id());
    Refresh();
}
