#pragma once
#include "engine/core/Math.h"

namespace engine {

// One live particle, in its system's simulation space.
struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    Color color{1.0f};
    float size = 1.0f;
    float age = 0.0f;       // seconds since emission
    float lifetime = 1.0f;  // seconds it lives in all
};

}  // namespace engine
