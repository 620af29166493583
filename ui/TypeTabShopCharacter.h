#pragma once
#include <cstdint>

// The character shop's top tabs; a tab's value is the index of the content tab it opens.
enum class TypeTabShopCharacter : std::int32_t {
    SKIN = 0,
    PET = 1,
    HAT = 2,
    SKILL = 3,
};
