#pragma once
#include <cstdint>

#include "framework/EnumTraits.h"

// States of the game-state machine; the value is the state id there.
enum class GameState : std::int32_t {
    LOBBY = 0,
    REVIVE = 1,
    IN_GAME = 2,
    END_GAME = 3,
};

template <>
struct EnumTraits<GameState> {
    static constexpr std::string_view typeName = "GameState";
    static constexpr std::array<EnumMember<GameState>, 4> members{{
        {GameState::LOBBY, "LOBBY"},
        {GameState::REVIVE, "REVIVE"},
        {GameState::IN_GAME, "IN_GAME"},
        {GameState::END_GAME, "END_GAME"},
    }};
};
