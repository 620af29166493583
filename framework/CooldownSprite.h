#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

// A small world-space bar (an ability's cooldown above a racer) that always faces the camera.
class CooldownSprite : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> cooldownBar;
    engine::Handle<engine::SpriteRenderer> background;
    engine::Handle<engine::Camera> mainCamera;

    // The bar's width is `percent` (clamped 0 … 1) of its full width; its height stays 1.
    void SetValue(float percent);

private:
    // Start: takes the game camera (the one tagged "MainCamera") when there is one.
    void Start() override;
    // Turns parallel to the camera's view, so the bar reads left to right.
    void Update() override;
};
