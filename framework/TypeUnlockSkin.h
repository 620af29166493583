#pragma once
#include <cstdint>

#include "framework/EnumTraits.h"

// How a shop item can be unlocked: bit flags, tested with HasFlag. No flag has value 1.
enum class TypeUnlockSkin : std::int32_t {
    NONE = 0,
    SPIN = 2,
    COIN = 4,
    VIDEO = 8,
};

template <>
struct EnumTraits<TypeUnlockSkin> {
    static constexpr std::string_view typeName = "TypeUnlockSkin";
    static constexpr std::array<EnumMember<TypeUnlockSkin>, 4> members{{
        {TypeUnlockSkin::NONE, "NONE"},
        {TypeUnlockSkin::SPIN, "SPIN"},
        {TypeUnlockSkin::COIN, "COIN"},
        {TypeUnlockSkin::VIDEO, "VIDEO"},
    }};
};
constexpr TypeUnlockSkin operator|(TypeUnlockSkin a, TypeUnlockSkin b) {
    return static_cast<TypeUnlockSkin>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

constexpr TypeUnlockSkin operator&(TypeUnlockSkin a, TypeUnlockSkin b) {
    return static_cast<TypeUnlockSkin>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

// True when every bit of flag is set in flags; NONE is therefore in every set.
constexpr bool HasFlag(TypeUnlockSkin flags, TypeUnlockSkin flag) { return (flags & flag) == flag; }
