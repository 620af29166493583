/*
 * Gives each form a fixed number and, through the EnumTraits specialisation, its text and the text
 * of the type itself.
 */
#pragma once
#include <cstdint>

#include "framework/EnumTraits.h"

// The form a racer's model shows; keys the per-form material and texture tables.
// Same members and values as TypeHuman.
enum class Skin : std::int32_t {
    // The values run from 0 to 12 without gaps. They match TypeHuman number for number (Hulk is 6
    // in both), so a change here needs the same change there.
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
struct EnumTraits<Skin> {
    static constexpr std::string_view typeName = "Skin";
    // The row count is written out: a new form needs its own row and a larger count, as one row
    // too many does not compile.
    static constexpr std::array<EnumMember<Skin>, 13> members{{
        {Skin::Human, "Human"},
        {Skin::Aqua_Man, "Aqua_Man"},
        {Skin::Bat_Man, "Bat_Man"},
        {Skin::Back_Panther, "Back_Panther"},
        {Skin::Doctor_Strange, "Doctor_Strange"},
        {Skin::Frozen_Man, "Frozen_Man"},
        {Skin::Hulk, "Hulk"},
        {Skin::Iron_Man, "Iron_Man"},
        {Skin::King_Shark, "King_Shark"},
        {Skin::Thor, "Thor"},
        {Skin::Rock_Man, "Rock_Man"},
        {Skin::Spider_Man, "Spider_Man"},
        {Skin::Super_Man, "Super_Man"},
    }};
};
