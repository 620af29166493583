#pragma once
#include "engine/core/Math.h"

namespace engine {

// The on-screen stick a finger or a mouse drag makes: its base appears where the press
// landed, and the knob follows the pointer up to `radius` pixels away. Pulled further, the base
// is dragged along, so turning back answers at once. Window pixels, y down.
class FloatingStick {
public:
    explicit FloatingStick(float radius = 80.0f) : radius_(radius) {}

    void SetRadius(float pixels) { radius_ = pixels > 1.0f ? pixels : 1.0f; }
    float radius() const { return radius_; }

    void Begin(const Vec2& at);
    void MoveTo(const Vec2& at);
    void End() { active_ = false; }

    bool active() const { return active_; }
    const Vec2& origin() const { return origin_; }
    const Vec2& knob() const { return knob_; }
    // The stick's axes (x right, y up), within the unit disc; 0 when not held.
    Vec2 Direction() const;

private:
    float radius_;
    bool active_ = false;
    Vec2 origin_{0.0f};
    Vec2 knob_{0.0f};
};

}  // namespace engine
