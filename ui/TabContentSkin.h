/*
 * Keeps the skin cells in catalogue order: the list position decides which record a cell shows.
 */
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "ui/ItemSkin.h"
#include "ui/TabEquipmentCharacter.h"

// The shop's skin tab.
class TabContentSkin : public TabEquipmentCharacter {
public:
    std::vector<engine::Handle<ItemSkin>> listItems;

    void Init(const std::vector<DataShop>& listData, bool isRestPosTab) override;
};
