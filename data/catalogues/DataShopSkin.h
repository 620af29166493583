#pragma once
#include <vector>

#include "data/catalogues/DataShop.h"

// The character shop's lists, each in shop order.
struct DataShopSkin {
    std::vector<DataShop> listDataShopHats;
    std::vector<DataShop> listDataShopSkins;
    std::vector<DataShop> listDataShopPets;
    std::vector<DataShop> listDataShopSkills;
};
