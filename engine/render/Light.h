#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

// A light source. A directional light shines along the object's forward.
class Light final : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;  // point and spot lights
    float spotAngle = 30.0f;  // degrees, full cone
    bool shadows = false;

private:
    // OnEnable/OnDisable: (un)register with the RenderSystem.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
