/*
 * Gives each racer form a fixed number and ties it to its text through an EnumTraits
 * specialisation. The numbering is shared with Skin, so both enums have to change together.
 */
#pragma once
#include <cstdint>

#include "framework/EnumTraits.h"

// The form a racer has: the plain Human or one of the twelve super-hero forms.
enum class TypeHuman : std::int32_t {
    Human = 0,
    Aqua_Man = 1,
    Bat_Man = 2,
    Back_Panther = 3,
    Doctor_Strange = 4,
    Frozen_Man = 5,
    Hulk = 6,
    Iron_Man = 7,
    King_Shark = 8,
    Thor = 9,
    Rock_Man = 10,
    Spider_Man = 11,
    Super_Man = 12,
};

template <>
struct EnumTraits<TypeHuman> {
    static constexpr std::string_view typeName = "TypeHuman";
    // Rows stand in value order, so members[9] is Thor, whose value is 9. Not every enum's table
    // does this (TypeEquipment starts with HAT, value 2), so code shared between enums must
    // compare the stored value, not index by it.
    static constexpr std::array<EnumMember<TypeHuman>, 13> members{{
        {TypeHuman::Human, "Human"},
        {TypeHuman::Aqua_Man, "Aqua_Man"},
        {TypeHuman::Bat_Man, "Bat_Man"},
        {TypeHuman::Back_Panther, "Back_Panther"},
        {TypeHuman::Doctor_Strange, "Doctor_Strange"},
        {TypeHuman::Frozen_Man, "Frozen_Man"},
        {TypeHuman::Hulk, "Hulk"},
        {TypeHuman::Iron_Man, "Iron_Man"},
        {TypeHuman::King_Shark, "King_Shark"},
        {TypeHuman::Thor, "Thor"},
        {TypeHuman::Rock_Man, "Rock_Man"},
        {TypeHuman::Spider_Man, "Spider_Man"},
        {TypeHuman::Super_Man, "Super_Man"},
    }};
};
