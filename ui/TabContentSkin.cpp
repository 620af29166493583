/*
 * Fills the skin cells, after the base's optional rewind.
 */
#include "ui/TabContentSkin.h"

void TabContentSkin::Init(const std::vector<DataShop>& listData, bool isRestPosTab) {
    TabEquipmentCharacter::Init(listData, isRestPosTab);
    InitCells(listItems, listData);
}
