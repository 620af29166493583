#pragma once
#include <map>

#include "data/catalogues/InfoPackage.h"
#include "framework/IdPack.h"

// The purchasable packs, one per IdPack value except NONE.
struct DataShopIap {
    std::map<IdPack, InfoPackage> dictInfoPackage;
};
