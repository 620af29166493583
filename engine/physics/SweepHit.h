#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;

// The first volume a swept shape met. The collider pointer is valid for immediate use (this
// frame).
struct SweepHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};  // out of the volume met, toward the shape
    float fraction = 1.0f;           // of the way from start to end where the shape touched
    Collider* collider = nullptr;
};

}  // namespace engine
