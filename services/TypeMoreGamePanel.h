/*
 * Pairs each panel place with its name through an EnumTraits specialisation, so generic code can
 * find the names from the type alone.
 */
#pragma once
#include <cstdint>

#include "framework/EnumTraits.h"

// Where a cross-promotion panel is shown; sent by name in the store link's tracking suffix.
enum class TypeMoreGamePanel : std::int32_t {
    SceneMainHome = 0,
    SceneChoose = 1,
    Pause_SceneLevel = 2,
    EndGame_SceneLevel = 3,
    Reborn_SceneLevel = 4,
};

template <>
struct EnumTraits<TypeMoreGamePanel> {
    static constexpr std::string_view typeName = "TypeMoreGamePanel";
    // A new enumerator needs its own entry and a larger array size; more entries than the size do
    // not compile.
    static constexpr std::array<EnumMember<TypeMoreGamePanel>, 5> members{{
        {TypeMoreGamePanel::SceneMainHome, "SceneMainHome"},
        {TypeMoreGamePanel::SceneChoose, "SceneChoose"},
        {TypeMoreGamePanel::Pause_SceneLevel, "Pause_SceneLevel"},
        {TypeMoreGamePanel::EndGame_SceneLevel, "EndGame_SceneLevel"},
        {TypeMoreGamePanel::Reborn_SceneLevel, "Reborn_SceneLevel"},
    }};
};
