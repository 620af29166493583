/*
 * Converts points between world, viewport and pixel space and builds the matrices for the same
 * view. The point conversions work from the transform, the field of view or orthographic size and
 * aspect(), not from the matrices, so a change to the projection has to be made in both places.
 * Enabling a camera registers it with the render system, which main() later asks for the main one.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Keeps the perspective divide finite for points in the camera's own plane.
float SafeDepth(float z) {
    constexpr float kTiny = 1e-6f;
    if (std::abs(z) >= kTiny) return z;
    return z < 0.0f ? -kTiny : kTiny;
}

}  // namespace

float Camera::aspect() const {
    // Zero or less means no override, so the ratio follows the surface: 1920 by 1080 with a rect
    // half as wide gives 960 / 1080, about 0.89.
    if (aspectOverride_ > 0.0f) return aspectOverride_;
    const float w = static_cast<float>(targetTexture ? targetTexture->width() : pixelWidth) * rect.z;
    const float h = static_cast<float>(targetTexture ? targetTexture->height() : pixelHeight) * rect.w;
    return h > 0.0f && w > 0.0f ? w / h : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    const Mat4 pose = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The flip must come after the inverse: it turns the camera's +z forward into the −z that the
    // projection looks along. The object's scale is left out of the pose.
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::ToLocal(const Vec3& world) const {
    const Transform& t = transform();
    return glm::inverse(t.rotation()) * (world - t.position());
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec3 p = ToLocal(world);
    float halfH, halfW;
    if (orthographic) {
        halfH = orthographicSize;
        halfW = orthographicSize * aspect();
    } else {
        // The sign is kept, so a point behind the camera comes out mirrored in x and y; the
        // negative z returned tells the caller. At 60 degrees and z 10, halfH is about 5.77.
        const float z = SafeDepth(p.z);
        halfH = z * std::tan(glm::radians(fieldOfView) * 0.5f);
        halfW = halfH * aspect();
    }
    return {0.5f + 0.5f * p.x / halfW, 0.5f + 0.5f * p.y / halfH, p.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
    float halfH;
    // In perspective, z 0 makes both halves zero and every viewport point lands on the camera's
    // position.
    if (orthographic) halfH = orthographicSize;
    else halfH = v.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    const float halfW = halfH * aspect();
    const Vec3 local((v.x * 2.0f - 1.0f) * halfW, (v.y * 2.0f - 1.0f) * halfH, v.z);
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
    return {v.x * static_cast<float>(pixelWidth), v.y * static_cast<float>(pixelHeight), v.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
    const float w = pixelWidth > 0 ? static_cast<float>(pixelWidth) : 1.0f;
    const float h = pixelHeight > 0 ? static_cast<float>(pixelHeight) : 1.0f;
    return {s.x / w, s.y / h, s.z};
}

Ray Camera::ViewportPointToRay(const Vec3& viewport) const {
    const Vec3 origin = ViewportToWorldPoint(Vec3(viewport.x, viewport.y, nearClipPlane));
    if (orthographic) return {origin, transform().forward()};
    const Vec3 d = origin - transform().position();
    // With a near plane of 0 the origin is the camera itself and gives no direction.
    return {origin, glm::length(d) > 0.0f ? glm::normalize(d) : transform().forward()};
}

Camera* Camera::main() {
    if (!Engine::Exists()) return nullptr;
    const RenderSystem* system = Engine::Get().FindSystem<RenderSystem>();
    return system ? system->mainCamera() : nullptr;
}

void Camera::OnEnable() { Engine::Get().System<RenderSystem>().Register(*this); }

void Camera::OnDisable() {
    if (auto* system = Engine::Get().FindSystem<RenderSystem>()) system->Unregister(*this);
}

}  // namespace engine
