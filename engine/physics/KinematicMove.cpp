#include "engine/physics/KinematicMove.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// How far a moved capsule keeps from the wall it met, so the next sweep starts clear of it.
constexpr float kSkin = 0.01f;
constexpr int kSlides = 4;
}  // namespace

Vec3 MoveAndSlide(PhysicsWorld& world, const KinematicCapsule& capsule, const Vec3& feet, const Vec3& delta) {
    const float height = std::max(capsule.height - capsule.stepHeight, 2.0f * capsule.radius);
    const Vec3 lift(0.0f, capsule.stepHeight + height / 2.0f, 0.0f);
    Vec3 at = feet;
    Vec3 left = delta;
    for (int i = 0; i < kSlides; ++i) {
        const float length = glm::length(left);
        if (length < 1e-6f) break;
        SweepHit hit;
        if (!world.SweepCapsuleStatic(at + lift, at + left + lift, capsule.radius, height, hit)) {
            at += left;
            break;
        }
        Vec3 wall(hit.normal.x, 0.0f, hit.normal.z);
        const float across = glm::length(wall);
        const Vec3 direction = left / length;
        at += direction * (hit.fraction * length);
        left -= direction * (hit.fraction * length);
        // A hit on a floor or ceiling edge stops the motion rather than lifting it.
        if (across < 1e-3f) break;
        wall /= across;
        at += wall * kSkin;
        left -= wall * glm::dot(left, wall);
    }
    return at;
}

}  // namespace engine
