#pragma once
#include <cstdint>

#include "framework/EnumTraits.h"

// Kind of a local notification; keys the notification catalogue.
enum class TypeNoti : std::int32_t {
    None = 0,
    Spin = 1,
    Open_App = 2,
};

template <>
struct EnumTraits<TypeNoti> {
    static constexpr std::string_view typeName = "TypeNoti";
    static constexpr std::array<EnumMember<TypeNoti>, 3> members{{
        {TypeNoti::None, "None"},
        {TypeNoti::Spin, "Spin"},
        {TypeNoti::Open_App, "Open_App"},
    }};
};
