#pragma once
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

// An upright capsule moved by code rather than by the solver: its feet, its size, and how far
// above the feet it starts, so the floor it stands on (and steps up to that height) is no
// obstacle.
struct KinematicCapsule {
    float radius = 0.45f;
    float height = 1.8f;       // feet to top
    float stepHeight = 0.5f;
};

// Moves feet by `delta` through the static solid volumes of `world` as a swept capsule: it stops
// short of the first wall it meets and slides along it with what is left of the motion (a few
// times, for corners), so no motion of any length passes through a wall. Walls are taken as
// upright: a slide keeps the motion's height. Returns where the feet end up.
Vec3 MoveAndSlide(PhysicsWorld& world, const KinematicCapsule& capsule, const Vec3& feet, const Vec3& delta);

}  // namespace engine
