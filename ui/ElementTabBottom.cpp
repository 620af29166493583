#include "ui/ElementTabBottom.h"

#include "ui/ShopSprites.h"

void ElementTabBottom::Setup(bool isActiveTab) {
    isActiveTab_ = isActiveTab;
    const std::size_t index = isActiveTab ? 0 : 1;
    if (engine::Image* icon = imgIcon.Get(); icon && index < listSprTab.size())
        ShopSprites::Apply(*icon, listSprTab[index]);
}
