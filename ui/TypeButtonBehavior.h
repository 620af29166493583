#pragma once
#include <cstdint>

// The five action buttons of a shop cell, by their index in the cell's button list.
enum class TypeButtonBehavior : std::int32_t {
    SPIN = 0,
    UNLOCK_BY_COIN = 1,
    UNLOCK_BY_VIDEO = 2,
    REMOVE = 3,
    USE = 4,
};
