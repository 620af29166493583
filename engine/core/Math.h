#pragma once
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
// Linear RGBA, each channel 0 … 1.
using Color = glm::vec4;

// Euler angles in degrees, applied z, then x, then y (yaw 0 faces +z, yaw 90 faces +x,
// positive pitch tilts the forward axis down).
Quat QuatFromEuler(const Vec3& degrees);
// The inverse, each angle in [0, 360).
Vec3 EulerFromQuat(const Quat& rotation);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
// Angle between two rotations, degrees.
float AngleBetween(const Quat& a, const Quat& b);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

// Unsigned angle between two vectors, degrees 0 … 180.
float Angle(const Vec3& from, const Vec3& to);
// Angle from `from` to `to` around `axis`, degrees −180 … 180.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped to 0 … 1
float InverseLerp(float a, float b, float v);
// Angle difference a → b, degrees, in (−180, 180]: a half turn reads +180 whichever way.
float DeltaAngle(float a, float b);
bool Approximately(float a, float b);

// One step of a critically damped spring pulling `current` toward `target`: after `deltaTime`
// seconds the value and `velocity` (kept by the caller between steps) are exactly where the
// spring's closed form puts them, so any split of the time gives the same path. `smoothTime`
// (seconds) is roughly the time to reach the target; 0 or less jumps there and stops.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime);

// HSV (each 0 … 1) to RGB and back.
Color HSVToRGB(float h, float s, float v);
void RGBToHSV(const Color& rgb, float& h, float& s, float& v);

}  // namespace engine
