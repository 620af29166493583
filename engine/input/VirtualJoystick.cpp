#include "engine/input/VirtualJoystick.h"

#include <cmath>

namespace engine {

void VirtualJoystick::SetAxes(float horizontal, float vertical) {
    Vec2 v(std::isfinite(horizontal) ? horizontal : 0.0f, std::isfinite(vertical) ? vertical : 0.0f);
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length > 1.0f) v /= length;
    axes_ = v;
}

}  // namespace engine
