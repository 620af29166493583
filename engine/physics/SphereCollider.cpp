/*
 * Keeps a sphere's radius and builds its shape description anew on each call; SetRadius stores the
 * value before calling ShapeChanged().
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

SphereCollider::SphereCollider(const SphereColliderSettings& s) : Collider(s.isTrigger, s.center), radius_(s.radius) {}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center();
    s.radius = radius_;
    return s;
}

}  // namespace engine
