/*
 * Gives bot states integer ids that agree with the hero's, and pairs each state with its name for
 * lookups in both the machine and text. The shared ids are taken from characterState at compile
 * time, so renumbering a hero state carries over here. The last three ids are fixed numbers of the
 * bot's own.
 */
#pragma once
#include <cstdint>

#include "framework/characterState.h"
#include "framework/EnumTraits.h"

// States of a bot's machine: the hero's states under the same names and ids, then the
// bot's own decision states.
enum class BotState : std::int32_t {
    // The cast is needed because a scoped enumeration does not convert to an integer by itself.
    Idle = static_cast<std::int32_t>(characterState::Idle),
    Run = static_cast<std::int32_t>(characterState::Run),
    Climb = static_cast<std::int32_t>(characterState::Climb),
    ClimbBatMan = static_cast<std::int32_t>(characterState::ClimbBatMan),
    Fly = static_cast<std::int32_t>(characterState::Fly),
    FlyIronMan = static_cast<std::int32_t>(characterState::FlyIronMan),
    Jump = static_cast<std::int32_t>(characterState::Jump),
    Swim = static_cast<std::int32_t>(characterState::Swim),
    FrozenMan = static_cast<std::int32_t>(characterState::FrozenMan),
    ChangeHero = static_cast<std::int32_t>(characterState::ChangeHero),
    Punch = static_cast<std::int32_t>(characterState::Punch),
    PunchRockMan = static_cast<std::int32_t>(characterState::PunchRockMan),
    AttackThor = static_cast<std::int32_t>(characterState::AttackThor),
    ClimbBlackPanther = static_cast<std::int32_t>(characterState::ClimbBlackPanther),
    FlyDoctorStrange = static_cast<std::int32_t>(characterState::FlyDoctorStrange),
    SwimKingShark = static_cast<std::int32_t>(characterState::SwimKingShark),
    Boxing = static_cast<std::int32_t>(characterState::Boxing),
    Trap = static_cast<std::int32_t>(characterState::Trap),
    Die = static_cast<std::int32_t>(characterState::Die),
    Win = static_cast<std::int32_t>(characterState::Win),
    // These literals must stay clear of every characterState value. The compiler accepts equal
    // enumerators, but ToString would then return the name listed first, and a machine's AddState
    // would refuse the second state with that id.
    FindIcon = 20,
    GoBridge = 21,
    FindPlayer = 22,
};

template <>
struct EnumTraits<BotState> {
    static constexpr std::string_view typeName = "BotState";
    // The length is 20 shared states plus 3 of the bot's own. A new state needs its row and a
    // larger count: too many rows fail to compile, while too few leave trailing entries with value
    // 0 and an empty name.
    static constexpr std::array<EnumMember<BotState>, 23> members{{
        {BotState::Idle, "Idle"},
        {BotState::Run, "Run"},
        {BotState::Climb, "Climb"},
        {BotState::ClimbBatMan, "ClimbBatMan"},
        {BotState::Fly, "Fly"},
        {BotState::FlyIronMan, "FlyIronMan"},
        {BotState::Jump, "Jump"},
        {BotState::Swim, "Swim"},
        {BotState::FrozenMan, "FrozenMan"},
        {BotState::ChangeHero, "ChangeHero"},
        {BotState::Punch, "Punch"},
        {BotState::PunchRockMan, "PunchRockMan"},
        {BotState::AttackThor, "AttackThor"},
        {BotState::ClimbBlackPanther, "ClimbBlackPanther"},
        {BotState::FlyDoctorStrange, "FlyDoctorStrange"},
        {BotState::SwimKingShark, "SwimKingShark"},
        {BotState::Boxing, "Boxing"},
        {BotState::Trap, "Trap"},
        {BotState::Die, "Die"},
        {BotState::Win, "Win"},
        {BotState::FindIcon, "FindIcon"},
        {BotState::GoBridge, "GoBridge"},
        {BotState::FindPlayer, "FindPlayer"},
    }};
};
