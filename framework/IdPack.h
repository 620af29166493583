/*
 * Gives each purchasable pack a fixed number and the text of its name. The packs count up from 0
 * and NONE is -1, so a value must be checked before it serves as an index; in the members table a
 * pack's row is its value + 1.
 */
#pragma once
#include <cstdint>

#include "framework/EnumTraits.h"

// The purchasable packs; NO_ADS_PREMIUM and NO_ADS_BASIC remove advertising.
enum class IdPack : std::int32_t {
    NONE = -1,
    ONE = 0,
    HEAP = 1,
    PACK = 2,
    CLOTH_SACK = 3,
    IRON_CASE = 4,
    GOLDEN = 5,
    NO_ADS_PREMIUM = 6,
    NO_ADS_BASIC = 7,
};

template <>
struct EnumTraits<IdPack> {
    static constexpr std::string_view typeName = "IdPack";
    static constexpr std::array<EnumMember<IdPack>, 9> members{{
        {IdPack::NONE, "NONE"},
        {IdPack::ONE, "ONE"},
        {IdPack::HEAP, "HEAP"},
        {IdPack::PACK, "PACK"},
        {IdPack::CLOTH_SACK, "CLOTH_SACK"},
        {IdPack::IRON_CASE, "IRON_CASE"},
        {IdPack::GOLDEN, "GOLDEN"},
        {IdPack::NO_ADS_PREMIUM, "NO_ADS_PREMIUM"},
        {IdPack::NO_ADS_BASIC, "NO_ADS_BASIC"},
    }};
};
