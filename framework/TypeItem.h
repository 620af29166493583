#pragma once
#include <cstdint>

#include "framework/EnumTraits.h"

// The two currencies; tells the top bar which counter changed.
enum class TypeItem : std::int32_t {
    Coin = 0,
    Key = 1,
};

template <>
struct EnumTraits<TypeItem> {
    static constexpr std::string_view typeName = "TypeItem";
    static constexpr std::array<EnumMember<TypeItem>, 2> members{{
        {TypeItem::Coin, "Coin"},
        {TypeItem::Key, "Key"},
    }};
};
