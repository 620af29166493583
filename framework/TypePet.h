#pragma once
#include <cstdint>

#include "framework/EnumTraits.h"

// The pets. A pet's template is loaded from "Pets/" followed by the member's name.
enum class TypePet : std::int32_t {
    PET_1 = 0,
    PET_2 = 1,
    PET_3 = 2,
    PET_4 = 3,
    PET_5 = 4,
    PET_6 = 5,
};

template <>
struct EnumTraits<TypePet> {
    static constexpr std::string_view typeName = "TypePet";
    static constexpr std::array<EnumMember<TypePet>, 6> members{{
        {TypePet::PET_1, "PET_1"},
        {TypePet::PET_2, "PET_2"},
        {TypePet::PET_3, "PET_3"},
        {TypePet::PET_4, "PET_4"},
        {TypePet::PET_5, "PET_5"},
        {TypePet::PET_6, "PET_6"},
    }};
};
