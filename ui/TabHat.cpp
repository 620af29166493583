/*
 * Fills the hat cells after the base has handled the rewind.
 */
#include "ui/TabHat.h"

void TabHat::Init(const std::vector<DataShop>& listData, bool isRestPosTab) {
    TabEquipmentCharacter::Init(listData, isRestPosTab);
    InitCells(listItemHats, listData);
}
