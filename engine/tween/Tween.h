#pragma once
#include "engine/core/Math.h"
#include "engine/tween/TweenControl.h"

namespace engine {

// A handle to one tween made by Tweens (move, rotate, scale, jump, punch, value tweens).
class Tween : public TweenControl<Tween> {
public:
    Tween() = default;
    explicit Tween(const TweenRef& ref) : TweenControl<Tween>(ref) {}

    // New start and end values (for value, move and scale tweens), rewound and playing; the
    // duration too when given (not negative). For reusable tweens (auto-kill off).
    Tween& ChangeValues(float from, float to, float duration = -1.0f) {
        return ChangeValues(Vec4(from, 0.0f, 0.0f, 0.0f), Vec4(to, 0.0f, 0.0f, 0.0f), duration);
    }
    Tween& ChangeValues(const Vec3& from, const Vec3& to, float duration = -1.0f) {
        return ChangeValues(Vec4(from, 0.0f), Vec4(to, 0.0f), duration);
    }
    Tween& ChangeValues(const Vec4& from, const Vec4& to, float duration = -1.0f) {
        if (TweenRunner* r = TweenRunner::Current()) r->ChangeValues(*this, from, to, duration);
        return *this;
    }
};

}  // namespace engine
