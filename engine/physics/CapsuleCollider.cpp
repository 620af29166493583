/*
 * Holds a capsule's radius, height and axis and describes them on request. Setters bump the shape
 * version, so several changes before a rebuild cost one new shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

CapsuleCollider::CapsuleCollider(const CapsuleColliderSettings& s)
    : Collider(s.isTrigger, s.center), radius_(s.radius), height_(s.height), direction_(std::clamp(s.direction, 0, 2)) {}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // An axis outside 0..2 is clamped: 5 becomes 2 (z).
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center();
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

}  // namespace engine
