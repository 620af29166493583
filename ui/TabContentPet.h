/*
 * Keeps the pet cells in catalogue order, since the cell at index i shows record i.
 */
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "ui/ItemPet.h"
#include "ui/TabEquipmentCharacter.h"

// The shop's pet tab.
class TabContentPet : public TabEquipmentCharacter {
public:
    std::vector<engine::Handle<ItemPet>> listItems;

    void Init(const std::vector<DataShop>& listData, bool isRestPosTab) override;
};
