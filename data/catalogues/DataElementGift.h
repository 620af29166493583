#pragma once
#include "framework/TypeGift.h"

// One element of a purchasable pack.
struct DataElementGift {
    DataElementGift() = default;
    DataElementGift(TypeGift type, int amount) : type(type), amount(amount) {}

    TypeGift type = TypeGift::GOLD;
    // Gold of a GOLD element; the other kinds grant a fixed item or flag.
    int amount = 0;
};
