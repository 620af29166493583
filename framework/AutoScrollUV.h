#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

// Scrolls a texture of one of its renderer's materials (water, conveyor belts).
class AutoScrollUV : public engine::Component {
public:
    int targetMaterialSlot = 0;
    std::string propertyName = "_MainTex";
    // Texture offset per second.
    engine::Vec2 scrollSpeed{0.0f};
    engine::Vec2 offset{0.0f};

private:
    // Start: continues from the material's current offset.
    void Start() override;
    void Update() override;

    engine::Handle<engine::Renderer> renderer_;
    int propertyId_ = 0;
};
