#include "engine/input/VirtualJoystick.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kRimTolerance = 1e-5f;
}  // namespace

void VirtualJoystick::SetAxes(float horizontal, float vertical) {
    Vec2 v(std::isfinite(horizontal) ? horizontal : 0.0f, std::isfinite(vertical) ? vertical : 0.0f);
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // A point pulled onto the rim may come out a rounding error beyond it; it must stay as it
    // is when set again, so a replayed stick reads exactly what was recorded.
    if (length > 1.0f + kRimTolerance) v /= length;
    axes_ = v;
}

}  // namespace engine
