/*
 * Fills the skill cells once the base has handled the rewind.
 */
#include "ui/TabContentSkill.h"

void TabContentSkill::Init(const std::vector<DataShop>& listData, bool isRestPosTab) {
    TabEquipmentCharacter::Init(listData, isRestPosTab);
    InitCells(listItems, listData);
}
