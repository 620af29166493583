#pragma once
#include <optional>

#include "engine/core/Math.h"

// Small vector helpers on the ground plane (angles in degrees, measured from +x towards +z).
class VectorUlti {
public:
    VectorUlti() = delete;

    // (cos, 0, sin) of the angle.
    static engine::Vec3 GetVectorFromAngle(float angle);
    // The direction's angle on the ground plane, 0 … 360 (a zero vector gives 0).
    static float GetAngleFromVector(const engine::Vec3& dir);
    // The vector with the given components replaced.
    static engine::Vec3 Set(const engine::Vec3& vector3, std::optional<float> x = std::nullopt,
                            std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);
    static engine::Vec2 Set(const engine::Vec2& vector2, std::optional<float> x = std::nullopt,
                            std::optional<float> y = std::nullopt);
    static engine::Vec3 Move(const engine::Vec3& v, const engine::Vec3& d) { return v + d; }
    static engine::Vec2 ToVectorXZ(const engine::Vec3& v) { return {v.x, v.z}; }
};
