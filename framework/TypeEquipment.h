#pragma once
#include <cstdint>

#include "framework/EnumTraits.h"

// Category of an item the player owns and equips. Declared HAT first, but stored data
// uses these values, and storage keys use the names.
enum class TypeEquipment : std::int32_t {
    HAT = 2,
    SKIN = 0,
    PET = 1,
    SKILL = 3,
};

template <>
struct EnumTraits<TypeEquipment> {
    static constexpr std::string_view typeName = "TypeEquipment";
    static constexpr std::array<EnumMember<TypeEquipment>, 4> members{{
        {TypeEquipment::HAT, "HAT"},
        {TypeEquipment::SKIN, "SKIN"},
        {TypeEquipment::PET, "PET"},
        {TypeEquipment::SKILL, "SKILL"},
    }};
};
