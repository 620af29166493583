/*
 * Keeps the hat cells in catalogue order, as record i is shown by the cell at i.
 */
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "ui/ItemHat.h"
#include "ui/TabEquipmentCharacter.h"

// The shop's hat tab.
class TabHat : public TabEquipmentCharacter {
public:
    std::vector<engine::Handle<ItemHat>> listItemHats;

    void Init(const std::vector<DataShop>& listData, bool isRestPosTab) override;
};
