#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/content/FieldEnumNames.h"

// One named member of an enumeration.
template <class E>
struct EnumMember {
    E value;
    std::string_view name;
};

// Specialised beside each shared enumeration: `typeName` and `members` (declaration order).
// The game uses member names as text (resource paths, animator parameters, storage keys).
template <class E>
struct EnumTraits;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumTraits<E>::typeName } -> std::convertible_to<std::string_view>;
    EnumTraits<E>::members;
};

// Settings and catalogues name these enumerations' values by their member names.
template <NamedEnum E>
struct engine::FieldEnumNames<E> {
    static constexpr std::string_view typeName = EnumTraits<E>::typeName;
    static constexpr const auto& members = EnumTraits<E>::members;
};

[[noreturn]] void ThrowNotAMember(std::string_view typeName, std::int64_t value);

// True when the value is one of the declared members.
template <NamedEnum E>
constexpr bool IsDefined(E value) {
    for (const EnumMember<E>& member : EnumTraits<E>::members) {
        if (member.value == value) return true;
    }
    return false;
}

// The member's name, e.g. ToString(TypePet::PET_3) == "PET_3". A value that names no member
// is the caller's error: std::invalid_argument.
template <NamedEnum E>
constexpr std::string_view ToString(E value) {
    for (const EnumMember<E>& member : EnumTraits<E>::members) {
        if (member.value == value) return member.name;
    }
    ThrowNotAMember(EnumTraits<E>::typeName, static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value)));
}
