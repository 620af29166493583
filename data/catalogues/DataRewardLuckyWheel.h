#pragma once
#include "framework/TypeGift.h"

// One slot of the lucky wheel.
struct DataRewardLuckyWheel {
    TypeGift Type = TypeGift::GOLD;
    // The item id of a HAT, SKIN or PET slot.
    int IdType = 0;
    // The gold of a GOLD slot.
    int Amount = 0;
    // Gold given instead of an item the player already owns.
    int NumberCoinReplace = 0;
};
