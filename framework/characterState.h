/*
 * Fixes the numeric id of each hero state and pairs it with its text through an EnumTraits
 * specialisation. Code that holds a state as a number relies on these values, while code that
 * works with text goes through the table.
 */
#pragma once
#include <cstdint>

#include "framework/EnumTraits.h"

// States of the hero's machine; the value is the state id.
enum class characterState : std::int32_t {
    // Ids run from 0 to 19 without gaps. Each is written out, so moving a line does not renumber
    // the others; a new state can take 20.
    Idle = 0,
    Run = 1,
    Climb = 2,
    ClimbBatMan = 3,
    Fly = 4,
    FlyIronMan = 5,
    Jump = 6,
    Swim = 7,
    FrozenMan = 8,
    ChangeHero = 9,
    Punch = 10,
    PunchRockMan = 11,
    AttackThor = 12,
    ClimbBlackPanther = 13,
    FlyDoctorStrange = 14,
    SwimKingShark = 15,
    Boxing = 16,
    Trap = 17,
    Die = 18,
    Win = 19,
};

template <>
struct EnumTraits<characterState> {
    static constexpr std::string_view typeName = "characterState";
    // One row for each state, in id order: members[16] is Boxing, id 16. The count of 20 has to
    // grow with the enum, and a state without a row has no text here.
    static constexpr std::array<EnumMember<characterState>, 20> members{{
        {characterState::Idle, "Idle"},
        {characterState::Run, "Run"},
        {characterState::Climb, "Climb"},
        {characterState::ClimbBatMan, "ClimbBatMan"},
        {characterState::Fly, "Fly"},
        {characterState::FlyIronMan, "FlyIronMan"},
        {characterState::Jump, "Jump"},
        {characterState::Swim, "Swim"},
        {characterState::FrozenMan, "FrozenMan"},
        {characterState::ChangeHero, "ChangeHero"},
        {characterState::Punch, "Punch"},
        {characterState::PunchRockMan, "PunchRockMan"},
        {characterState::AttackThor, "AttackThor"},
        {characterState::ClimbBlackPanther, "ClimbBlackPanther"},
        {characterState::FlyDoctorStrange, "FlyDoctorStrange"},
        {characterState::SwimKingShark, "SwimKingShark"},
        {characterState::Boxing, "Boxing"},
        {characterState::Trap, "Trap"},
        {characterState::Die, "Die"},
        {characterState::Win, "Win"},
    }};
};
