/*
 * Keeps a content tab's page index and the shop's page dots in step with its scroll view. Page
 * changes arrive through ChangeTab, while Reset rewinds and repaints directly.
 */
#include "ui/TabEquipmentCharacter.h"

#include "ui/ShopCharacter.h"
#include "ui/UiController.h"
#include "ui/UiHelper.h"

void TabEquipmentCharacter::Awake() {
    if (engine::ScrollRect* scroll = scrollViewController.Get())
        scroll->onPageChanged.AddListener([this](int page) { ChangeTab(page); });
}

ShopCharacter* TabEquipmentCharacter::Shop() const {
    UiController* ui = UiHelper::Controller();
    return ui ? ui->ShopCharater.Get() : nullptr;
}

void TabEquipmentCharacter::ToFirstPage() {
    if (engine::ScrollRect* scroll = scrollViewController.Get()) scroll->SetPage(0, false);
    if (engine::RectTransform* content = rectTransParent.Get()) content->anchoredPosition = engine::Vec2(0.0f);
    currentIndex = 0;
}

// Without the rewind, page and maxIndex stay as they are; subclasses fill their cells afterwards
// either way.
void TabEquipmentCharacter::Init(const std::vector<DataShop>&, bool isRestPosTab) {
    if (!isRestPosTab) return;
    ToFirstPage();
    maxIndex = PageCount();
}

void TabEquipmentCharacter::Reset() {
    ToFirstPage();
    // Painted here because ChangeTab ignores a page that is already current, such as 0.
    if (ShopCharacter* shop = Shop()) shop->SetupTabBottom(0, PageCount());
}

void TabEquipmentCharacter::ChangeTab(int index) {
    if (index == currentIndex) return;
    currentIndex = index;
    if (ShopCharacter* shop = Shop()) shop->SetupTabBottom(index, PageCount());
}
