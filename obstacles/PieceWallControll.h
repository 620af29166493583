#pragma once
#include "engine/core/Component.h"

// The shared broken/unbroken state of one breakable wall.
class PieceWallControll : public engine::Component {
public:
    // True once the wall is broken; a wall starts unbroken.
    bool isBrooked = false;
};
