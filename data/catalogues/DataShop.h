#pragma once
#include "framework/TypeUnlockSkin.h"

// One shop item.
struct DataShop {
    // The item id within its kind.
    int idSkin = 0;
    // The ways the item can be unlocked (flags).
    TypeUnlockSkin typeUnlock = TypeUnlockSkin::NONE;
    // Rewarded videos needed.
    int numberVideoUnlock = 0;
    // Gold price.
    int numberCoinUnlock = 0;
    int levelUnlock = 0;
};
