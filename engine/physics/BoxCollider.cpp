/*
 * Keeps a box's edge lengths and describes them on request; a resize only bumps the shape version,
 * which the physics world compares later.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

BoxCollider::BoxCollider(const BoxColliderSettings& s) : Collider(s.isTrigger, s.center), size_(s.size) {}

void BoxCollider::SetSize(const Vec3& size) {
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center();
    s.size = size_;
    return s;
}

}  // namespace engine
