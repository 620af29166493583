/*
 * Numbers the outcomes of a level and pairs them with their names; a zero-initialised value reads
 * as NotDecided.
 */
#pragma once
#include <cstdint>

#include "framework/EnumTraits.h"

// Outcome of a level.
enum class LevelResult : std::int32_t {
    NotDecided = 0,
    Win = 1,
    Lose = 2,
};

template <>
struct EnumTraits<LevelResult> {
    static constexpr std::string_view typeName = "LevelResult";
    static constexpr std::array<EnumMember<LevelResult>, 3> members{{
        {LevelResult::NotDecided, "NotDecided"},
        {LevelResult::Win, "Win"},
        {LevelResult::Lose, "Lose"},
    }};
};
