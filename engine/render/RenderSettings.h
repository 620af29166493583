#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Process-wide look of the world: sky, ambient light and fog. Read by the RenderSystem into
// each frame's draw list.
struct RenderSettings {
    inline static std::shared_ptr<Material> skybox;
    inline static Color ambientLight{0.21f, 0.23f, 0.26f, 1.0f};
    inline static bool fog = false;
    inline static Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    inline static FogMode fogMode = FogMode::ExponentialSquared;
    inline static float fogDensity = 0.01f;
    inline static float fogStartDistance = 0.0f;
    inline static float fogEndDistance = 300.0f;

    // Back to the defaults (tests, a fresh run).
    static void Reset() {
        skybox.reset();
        ambientLight = Color(0.21f, 0.23f, 0.26f, 1.0f);
        fog = false;
        fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
        fogMode = FogMode::ExponentialSquared;
        fogDensity = 0.01f;
        fogStartDistance = 0.0f;
        fogEndDistance = 300.0f;
    }
};

}  // namespace engine
