#pragma once
#include "engine/core/Math.h"

// One position as a plain record. No behaviour of the game uses it.
class CharacterPosition {
public:
    CharacterPosition() = default;
    explicit CharacterPosition(const engine::Vec3& p) : position(p) {}
    const engine::Vec3& Position() const { return position; }

    engine::Vec3 position{0.0f};
};
