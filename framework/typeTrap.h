#pragma once
#include <cstdint>

#include "framework/EnumTraits.h"

// Kind of an obstacle lane; which forms pass which kind is content.
enum class typeTrap : std::int32_t {
    Water = 0,
    Abyss = 1,
    Wall = 2,
    HighWall = 3,
};

template <>
struct EnumTraits<typeTrap> {
    static constexpr std::string_view typeName = "typeTrap";
    static constexpr std::array<EnumMember<typeTrap>, 4> members{{
        {typeTrap::Water, "Water"},
        {typeTrap::Abyss, "Abyss"},
        {typeTrap::Wall, "Wall"},
        {typeTrap::HighWall, "HighWall"},
    }};
};
