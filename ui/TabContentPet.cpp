/*
 * Fills the pet cells after the base has handled the rewind.
 */
#include "ui/TabContentPet.h"

void TabContentPet::Init(const std::vector<DataShop>& listData, bool isRestPosTab) {
    TabEquipmentCharacter::Init(listData, isRestPosTab);
    InitCells(listItems, listData);
}
