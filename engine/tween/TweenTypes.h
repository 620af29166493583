#pragma once
#include <cstdint>

namespace engine {

// How a tween with several loops plays them.
enum class LoopType : std::uint8_t {
    Restart,      // each loop jumps back to the start
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop continues from where the last ended (sequences: as Restart)
};

// How an Euler-angle rotation tween turns.
enum class RotateMode : std::uint8_t {
    Fast,           // each angle the short way round (never more than 180° per axis)
    FastBeyond360,  // straight from the current angles to the given ones, full turns included
};

}  // namespace engine
