/*
 * Numbers the animation parameters and maps each number to the text from which its animator key is
 * made. ToAnimatorHashedKey gets that text through ToString, hashes it and caches the result under
 * the number.
 */
#pragma once
#include <cstdint>

#include "framework/EnumTraits.h"

// Animation parameters of character and pet models; the member's name is the
// animator parameter's name.
enum class CharacterAction : std::int32_t {
    Attack = 0,
    Tremble = 1,
    Victory = 2,
    Run = 3,
    Idle = 4,
    Die = 5,
    Action = 6,
    Skill = 7,
    Taunt = 8,
    TauntOption = 9,
    Jumping = 10,
    StartJump = 11,
    IsTauntAfterAttack = 12,
    VictoryAction = 13,
    IsLoopVictory = 14,
    RandomValue = 15,
    Jump = 16,
};

template <>
struct EnumTraits<CharacterAction> {
    static constexpr std::string_view typeName = "CharacterAction";
    // These strings, not the enumerator identifiers, reach the animator. A string that differs
    // from the parameter's name gives the key of another name, and a member without a row is
    // hashed by its number, such as "16" for Jump.
    static constexpr std::array<EnumMember<CharacterAction>, 17> members{{
        {CharacterAction::Attack, "Attack"},
        {CharacterAction::Tremble, "Tremble"},
        {CharacterAction::Victory, "Victory"},
        {CharacterAction::Run, "Run"},
        {CharacterAction::Idle, "Idle"},
        {CharacterAction::Die, "Die"},
        {CharacterAction::Action, "Action"},
        {CharacterAction::Skill, "Skill"},
        {CharacterAction::Taunt, "Taunt"},
        {CharacterAction::TauntOption, "TauntOption"},
        {CharacterAction::Jumping, "Jumping"},
        {CharacterAction::StartJump, "StartJump"},
        {CharacterAction::IsTauntAfterAttack, "IsTauntAfterAttack"},
        {CharacterAction::VictoryAction, "VictoryAction"},
        {CharacterAction::IsLoopVictory, "IsLoopVictory"},
        {CharacterAction::RandomValue, "RandomValue"},
        {CharacterAction::Jump, "Jump"},
    }};
};
