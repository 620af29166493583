#pragma once
#include "engine/core/Math.h"
#include "framework/typeTrap.h"

namespace engine {
class GameObject;
}

// A lane piece's cost sign wears its lane kind's colour code, the same everywhere the kind is
// shown: water blue, abyss deep violet with a pale rim, wall brick red-orange, high wall stone
// grey; the cost stays white on every plate.
class CostSign {
public:
    CostSign() = delete;
    static engine::Color PlateColour(typeTrap kind);
    static engine::Color RimColour(typeTrap kind);
    // Paints the sign's "Plate" and "Rim" children (a sign without them is left as it is).
    static void Paint(engine::GameObject& sign, typeTrap kind);
};
