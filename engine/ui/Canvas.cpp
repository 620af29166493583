/*
 * Turns a window size into the scale a canvas tree is drawn at, and enters the canvas in the UI
 * system's list only while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFactorFor(const Vec2& screen) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    if (matchShortSide)
        return std::min(screen.x, screen.y) / std::min(referenceResolution.x, referenceResolution.y);
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    // Reference 1280x720, window 2560x720, weight 0.5: w = 1, h = 0, so the factor is 2^0.5, about
    // 1.41.
    return std::exp2(w + (h - w) * Clamp01(matchWidthOrHeight));
}

bool Canvas::IsNested() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return true;
    return false;
}

void Canvas::OnEnable() { UiSystem::Get().AddCanvas(*this); }
void Canvas::OnDisable() {
    // Disabling can happen during shutdown, so neither the engine nor its UI system is assumed to
    // exist.
    if (Engine::Exists())
        if (UiSystem* ui = Engine::Get().FindSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace engine
