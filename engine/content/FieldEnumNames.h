#pragma once
#include <concepts>
#include <string_view>

namespace engine {

// Names an enumeration's values for the FieldReader, so settings of that type are written by
// name ("mode": "Loop"). Specialise it beside the enumeration with
//   static constexpr std::string_view typeName;   // for messages: "TypeHuman"
//   static constexpr <range> members;             // elements with .name and .value
// Without a specialisation an enumeration reads as its number, or by the names a reader lists.
template <class E>
struct FieldEnumNames;

template <class E>
concept NamedField = requires {
    { FieldEnumNames<E>::typeName } -> std::convertible_to<std::string_view>;
    FieldEnumNames<E>::members;
};

}  // namespace engine
