#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Material;
class Mesh;
class Renderer;
class RenderTexture;
class Sprite;

// One renderer to draw. Pointers are valid while the backend's Draw runs.
struct DrawItem {
    const Renderer* renderer = nullptr;  // materials and property block
    const Mesh* mesh = nullptr;          // mesh renderers
    const Sprite* sprite = nullptr;      // sprite renderers
    Mat4 localToWorld{1.0f};
    int layer = 0;
    int sortingOrder = 0;
};

struct LightItem {
    const Light* light = nullptr;
    LightType type = LightType::Directional;
    Color color{1.0f};
    float intensity = 1.0f;
    Vec3 position{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    float range = 0.0f;
    float spotAngle = 0.0f;
};

struct CameraView {
    const Camera* camera = nullptr;
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 position{0.0f};
    Color backgroundColor{0.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    unsigned cullingMask = ~0u;
    float depth = 0.0f;
    int pixelWidth = 0;
    int pixelHeight = 0;
    Vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // the camera's viewport rectangle, 0 … 1
    const RenderTexture* target = nullptr;  // null: the screen
};

// Everything one frame draws: cameras in ascending depth, the visible renderers, the lights and
// the world settings. Rebuilt each frame into the same storage.
struct DrawList {
    std::vector<CameraView> cameras;
    std::vector<DrawItem> items;
    std::vector<LightItem> lights;
    std::shared_ptr<const Material> skybox;
    Color ambientLight{0.0f};
    bool fog = false;
    Color fogColor{0.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.0f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 0.0f;

    // Empties the lists, keeping their storage.
    void Clear() {
        cameras.clear();
        items.clear();
        lights.clear();
        skybox.reset();
    }
};

}  // namespace engine
