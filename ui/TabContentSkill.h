/*
 * Keeps the skill cells in catalogue order, because record i goes to the cell at i.
 */
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "ui/ItemSkill.h"
#include "ui/TabEquipmentCharacter.h"

// The shop's skill tab.
class TabContentSkill : public TabEquipmentCharacter {
public:
    std::vector<engine::Handle<ItemSkill>> listItems;

    void Init(const std::vector<DataShop>& listData, bool isRestPosTab) override;
};
