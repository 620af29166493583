/*
 * Turns a drag into a direction, read from the gap between base and knob.
 */
#include "engine/input/FloatingStick.h"

#include <glm/geometric.hpp>

namespace engine {

void FloatingStick::Begin(const Vec2& at) {
    active_ = true;
    origin_ = knob_ = at;
}

void FloatingStick::MoveTo(const Vec2& at) {
    if (!active_) return;
    knob_ = at;
    const Vec2 offset = at - origin_;
    const float distance = glm::length(offset);
    // With radius 80 and a pull of 100, the base moves 20 towards the pointer.
    if (distance > radius_) origin_ = at - offset * (radius_ / distance);
}

Vec2 FloatingStick::Direction() const {
    if (!active_) return Vec2(0.0f);
    const Vec2 offset = (knob_ - origin_) / radius_;
    return Vec2(offset.x, -offset.y);
}

}  // namespace engine
