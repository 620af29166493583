/*
 * Converts between ground-plane angles and directions, and copies vectors with chosen components
 * replaced.
 */
#include "framework/VectorUlti.h"

#include <cmath>

engine::Vec3 VectorUlti::GetVectorFromAngle(float angle) {
    const float radians = glm::radians(angle);
    return {std::cos(radians), 0.0f, std::sin(radians)};
}

float VectorUlti::GetAngleFromVector(const engine::Vec3& dir) {
    const float length = glm::length(dir);
    // NaN fails the first comparison, so the finite test is needed to catch it along with an
    // overflowed length.
    if (length <= 0.0f || !std::isfinite(length)) return 0.0f;
    const engine::Vec3 n = dir / length;
    float degrees = glm::degrees(std::atan2(n.z, n.x));
    // atan2 gives -180 to 180; the negative half is shifted up, so (0, 0, -1) goes from -90 to
    // 270.
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees;
}

engine::Vec3 VectorUlti::Set(const engine::Vec3& vector3, std::optional<float> x, std::optional<float> y,
                             std::optional<float> z) {
    // Only an absent component keeps the old value; a passed 0 does replace it.
    return {x.value_or(vector3.x), y.value_or(vector3.y), z.value_or(vector3.z)};
}

engine::Vec2 VectorUlti::Set(const engine::Vec2& vector2, std::optional<float> x, std::optional<float> y) {
    return {x.value_or(vector2.x), y.value_or(vector2.y)};
}
