#pragma once
#include <cstdint>

#include "framework/EnumTraits.h"

// Kind of the level in the level-progress record; picks the block of level scenes.
enum class LevelType : std::int32_t {
    Bonus = 0,
    Tutorial = 1,
    NormalLevel = 2,
};

template <>
struct EnumTraits<LevelType> {
    static constexpr std::string_view typeName = "LevelType";
    static constexpr std::array<EnumMember<LevelType>, 3> members{{
        {LevelType::Bonus, "Bonus"},
        {LevelType::Tutorial, "Tutorial"},
        {LevelType::NormalLevel, "NormalLevel"},
    }};
};
