#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view of the world along the object's forward (+z), up its up. Viewport coordinates run
// 0 … 1 from the bottom-left; screen coordinates are pixels from the bottom-left; the z of a
// viewport or screen point is the distance in front of the camera along its forward.
class Camera final : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    float depth = 0.0f;  // cameras draw in ascending depth
    unsigned cullingMask = ~0u;  // bit n: objects of layer n
    // The drawing surface; follows RenderSystem::SetScreenSize once the client sets it.
    int pixelWidth = 1920;
    int pixelHeight = 1080;
    // The part of the surface drawn into, 0 … 1 from the bottom-left: x, y, width, height.
    Vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    // Drawn into this texture instead of the screen when set (a live preview shown by a raw
    // image); the view then covers the texture's `rect`.
    std::shared_ptr<RenderTexture> targetTexture;

    // Width over height: set explicitly, or the drawn rectangle's (of the target texture when
    // there is one, else of the surface).
    float aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_ = 0.0f; }

    // World to view space for OpenGL (looking down −z; the world's handedness is mirrored).
    Mat4 worldToCameraMatrix() const;
    // OpenGL clip space (depth −1 … 1).
    Mat4 projectionMatrix() const;

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    Vec3 ScreenToWorldPoint(const Vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
    Vec3 ViewportToScreenPoint(const Vec3& v) const;
    Vec3 ScreenToViewportPoint(const Vec3& s) const;
    // From the near plane through the point.
    Ray ViewportPointToRay(const Vec3& viewport) const;
    Ray ScreenPointToRay(const Vec3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();

private:
    // OnEnable/OnDisable: (un)register with the RenderSystem, which draws and finds cameras.
    void OnEnable() override;
    void OnDisable() override;

    Vec3 ToLocal(const Vec3& world) const;
    float aspectOverride_ = 0.0f;
};

}  // namespace engine
