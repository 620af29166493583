#pragma once

// The plain Human and the twelve super-hero forms, in value order. `TypeHuman` (the form a
// racer has) and `Skin` (the form its model shows) are both made from this one list, so their
// members, values and names cannot drift apart.
// Each entry: X(member, value).
#define ICONRUSH_HERO_FORMS(X) \
    X(Human, 0)                \
    X(Aqua_Man, 1)             \
    X(Bat_Man, 2)              \
    X(Back_Panther, 3)         \
    X(Doctor_Strange, 4)       \
    X(Frozen_Man, 5)           \
    X(Hulk, 6)                 \
    X(Iron_Man, 7)             \
    X(King_Shark, 8)           \
    X(Thor, 9)                 \
    X(Rock_Man, 10)            \
    X(Spider_Man, 11)          \
    X(Super_Man, 12)

#define ICONRUSH_HERO_FORM_VALUE(member, value) member = value,
#define ICONRUSH_HERO_FORM_ONE(member, value) +1
// One name-table entry; expects `FormEnum` to name the enumeration being described.
#define ICONRUSH_HERO_FORM_MEMBER(member, value) {FormEnum::member, #member},

// Declares `Enum` with the forms' members and its EnumTraits with `typeName` and the names.
#define ICONRUSH_DECLARE_HERO_FORM_ENUM(Enum)                                                   \
    enum class Enum : std::int32_t { ICONRUSH_HERO_FORMS(ICONRUSH_HERO_FORM_VALUE) };           \
    template <>                                                                                 \
    struct EnumTraits<Enum> {                                                                   \
        using FormEnum = Enum;                                                                  \
        static constexpr std::string_view typeName = #Enum;                                     \
        static constexpr std::array<EnumMember<Enum>, 0 ICONRUSH_HERO_FORMS(ICONRUSH_HERO_FORM_ONE)> \
            members{{ICONRUSH_HERO_FORMS(ICONRUSH_HERO_FORM_MEMBER)}};                          \
    }
