#pragma once
#include <cstdint>

#include "framework/EnumTraits.h"

// Kind of a reward element of the lucky wheel and of purchased packs.
enum class TypeGift : std::int32_t {
    GOLD = 0,
    MINI_CEW = 1,
    X5_GOLD = 2,
    REMOVE_ADS = 3,
    HAT = 4,
    SKIN = 5,
    PET = 6,
};

template <>
struct EnumTraits<TypeGift> {
    static constexpr std::string_view typeName = "TypeGift";
    static constexpr std::array<EnumMember<TypeGift>, 7> members{{
        {TypeGift::GOLD, "GOLD"},
        {TypeGift::MINI_CEW, "MINI_CEW"},
        {TypeGift::X5_GOLD, "X5_GOLD"},
        {TypeGift::REMOVE_ADS, "REMOVE_ADS"},
        {TypeGift::HAT, "HAT"},
        {TypeGift::SKIN, "SKIN"},
        {TypeGift::PET, "PET"},
    }};
};
