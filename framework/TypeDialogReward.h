/*
 * Numbers the two origins of a reward popup and pairs each with its text in an EnumTraits table,
 * which must gain a row with each new member.
 */
#pragma once
#include <cstdint>

#include "framework/EnumTraits.h"

// Which flow opened the reward popup.
enum class TypeDialogReward : std::int32_t {
    LUCKY_WHEEL = 0,
    END_GAME = 1,
};

template <>
struct EnumTraits<TypeDialogReward> {
    static constexpr std::string_view typeName = "TypeDialogReward";
    static constexpr std::array<EnumMember<TypeDialogReward>, 2> members{{
        {TypeDialogReward::LUCKY_WHEEL, "LUCKY_WHEEL"},
        {TypeDialogReward::END_GAME, "END_GAME"},
    }};
};
