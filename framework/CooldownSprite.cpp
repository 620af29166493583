#include "framework/CooldownSprite.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

void CooldownSprite::SetValue(float percent) {
    if (engine::SpriteRenderer* bar = cooldownBar.Get()) bar->size = engine::Vec2(engine::Clamp01(percent), 1.0f);
}

void CooldownSprite::Start() {
    if (engine::Camera* camera = engine::Camera::main()) mainCamera = camera;
}

void CooldownSprite::Update() {
    // Facing the camera with the camera's own rotation (rather than looking at its position)
    // keeps the bar unmirrored and square to the screen.
    if (const engine::Camera* camera = mainCamera.Get()) transform().SetRotation(camera->transform().rotation());
}
