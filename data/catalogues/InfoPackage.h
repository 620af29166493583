#pragma once
#include <string>
#include <vector>

#include "data/catalogues/DataElementGift.h"

// One purchasable pack: its name and what it grants, in grant order.
struct InfoPackage {
    std::string name;
    std::vector<DataElementGift> listRewardPack;
};
