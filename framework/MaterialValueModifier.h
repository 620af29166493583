#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"

// Swings one float of one of its renderer's materials back and forth between two bounds.
class MaterialValueModifier : public engine::Component {
public:
    int targetMaterialSlot = 0;
    std::string propertyName = "_MainTex";
    float valueMin = 0.0f;
    float valueMax = 0.0f;
    // Added every frame (not per second); its sign flips at each bound.
    float speed = 0.1f;
    float value = 0.0f;

private:
    // Start: reads the current value from the material.
    void Start() override;
    void Update() override;

    engine::Handle<engine::Renderer> renderer_;
    int propertyId_ = 0;
};
