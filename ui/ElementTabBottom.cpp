/*
 * Swaps the dot's sprite by active state; a list too short leaves the image unchanged.
 */
#include "ui/ElementTabBottom.h"

#include "ui/UiSprites.h"

void ElementTabBottom::Setup(bool isActiveTab) {
    isActiveTab_ = isActiveTab;
    const std::size_t index = isActiveTab ? 0 : 1;
    if (engine::Image* icon = imgIcon.Get(); icon && index < listSprTab.size())
        UiSprites::Apply(*icon, listSprTab[index]);
}
