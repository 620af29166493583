#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kEpsilon = 1e-6f;

float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}
}  // namespace

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat QuatFromEuler(const Vec3& d) {
    return AngleAxis(d.y, Vec3(0, 1, 0)) * AngleAxis(d.x, Vec3(1, 0, 0)) * AngleAxis(d.z, Vec3(0, 0, 1));
}

Vec3 EulerFromQuat(const Quat& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row]. In double, and the pitch from
    // atan2 rather than asin, so yaw and roll stay apart up to a hair from straight up or down.
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q)));
    const double cx = std::hypot(m[0][1], m[1][1]);  // cos(pitch)
    const double x = std::atan2(-m[2][1], cx);
    double y, z;
    if (cx > 1e-9) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: yaw and roll turn about the same axis; all of it is read as yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0;
    }
    return Vec3(Wrap360(static_cast<float>(glm::degrees(x))), Wrap360(static_cast<float>(glm::degrees(y))),
                Wrap360(static_cast<float>(glm::degrees(z))));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::length(forward) < kEpsilon) return Quat(1, 0, 0, 0);
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < kEpsilon) r = glm::cross(Vec3(0, 0, 1), f);
    if (glm::length(r) < kEpsilon) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: local x, y, z axes in world space
    return glm::normalize(glm::quat_cast(m));
}

float AngleBetween(const Quat& a, const Quat& b) {
    // atan2 of the rotation's sine and cosine halves: acos near 1 would read small angles as 0.
    const Quat r = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    const float sinHalf = glm::length(Vec3(r.x, r.y, r.z));
    return glm::degrees(2.0f * std::atan2(sinHalf, std::abs(r.w)));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = AngleBetween(from, to);
    if (angle < kEpsilon) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Angle(const Vec3& from, const Vec3& to) {
    // atan2 of the cross and dot products: exact for small angles, where acos of the cosine
    // rounds to 0.
    const float sine = glm::length(glm::cross(from, to));
    const float cosine = glm::dot(from, to);
    if (sine == 0.0f && cosine == 0.0f) return 0.0f;  // a zero vector
    return glm::degrees(std::atan2(sine, cosine));
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    const float unsignedAngle = Angle(from, to);
    const float sign = glm::dot(axis, glm::cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    const Vec3 delta = target - current;
    const float dist = glm::length(delta);
    if (dist <= maxDistance || dist < kEpsilon) return target;
    return current + delta / dist * maxDistance;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime) {
    if (smoothTime <= 0.0f) {
        velocity = Vec3(0.0f);
        return target;
    }
    // x(t) = (c + (v + w c) t) e^(-wt) with w = 2 / smoothTime: no overshoot from rest.
    const float omega = 2.0f / smoothTime;
    const float decay = std::exp(-omega * deltaTime);
    const Vec3 offset = current - target;
    const Vec3 drive = (velocity + omega * offset) * deltaTime;
    velocity = (velocity - omega * drive) * decay;
    return target + (offset + drive) * decay;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float DeltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

Color HSVToRGB(float h, float s, float v) {
    h = h - std::floor(h);
    const float c = v * s;
    const float hp = h * 6.0f;
    const float x = c * (1.0f - std::abs(std::fmod(hp, 2.0f) - 1.0f));
    Vec3 rgb;
    switch (static_cast<int>(hp) % 6) {
        case 0: rgb = {c, x, 0}; break;
        case 1: rgb = {x, c, 0}; break;
        case 2: rgb = {0, c, x}; break;
        case 3: rgb = {0, x, c}; break;
        case 4: rgb = {x, 0, c}; break;
        default: rgb = {c, 0, x}; break;
    }
    const float m = v - c;
    return Color(rgb + Vec3(m), 1.0f);
}

void RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float maxc = std::max({rgb.r, rgb.g, rgb.b});
    const float minc = std::min({rgb.r, rgb.g, rgb.b});
    const float d = maxc - minc;
    v = maxc;
    s = maxc <= 0.0f ? 0.0f : d / maxc;
    if (d <= 0.0f) {
        h = 0.0f;
        return;
    }
    if (maxc == rgb.r) h = std::fmod((rgb.g - rgb.b) / d, 6.0f);
    else if (maxc == rgb.g) h = (rgb.b - rgb.r) / d + 2.0f;
    else h = (rgb.r - rgb.g) / d + 4.0f;
    h /= 6.0f;
    if (h < 0) h += 1.0f;
}

}  // namespace engine
