#pragma once
#include "framework/TypeEquipment.h"

// One item reward: of the end-of-level track, of the wheel's free rewards along the spin
// counter, and of the popups that announce an item.
struct RewardEndGame {
    TypeEquipment Type = TypeEquipment::SKIN;
    // The item id within its kind.
    int Id = 0;
    // Wins needed to earn it (for a wheel milestone: spins made).
    int NumberWin = 0;
    // Gold given instead when the item is already owned.
    int NumberCoinReplace = 0;
};
