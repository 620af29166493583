/*
 * Links a top tab button to the shop: a click asks the shop for the content tab numbered by type,
 * and the shop answers through ActiveTab and DisableTab, which swap the sprite. Before Init
 * supplies the shop, a click only plays the sound.
 */
#include "ui/TabTopShopCharacter.h"

#include "ui/ShopCharacter.h"
#include "ui/UiSprites.h"
#include "ui/UiHelper.h"

void TabTopShopCharacter::Awake() { UiHelper::Hook(btnTab, [this] { OnClickBtnTab(); }); }

void TabTopShopCharacter::Init(ShopCharacter& shop) { shopController = shop; }

void TabTopShopCharacter::ShowState(std::size_t sprite) {
    isActiveTab_ = sprite == 0;
    if (engine::Image* image = imgButton.Get(); image && sprite < listSprStateTabs.size())
        UiSprites::Apply(*image, listSprStateTabs[sprite]);
}

void TabTopShopCharacter::ActiveTab() { ShowState(0); }

void TabTopShopCharacter::DisableTab() { ShowState(1); }

void TabTopShopCharacter::OnClickBtnTab() {
    if (ShopCharacter* shop = shopController.Get()) shop->ActiveContentTab(static_cast<int>(type));
    UiHelper::PlayButtonSound();
}
