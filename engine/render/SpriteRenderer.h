#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite as a quad on the object's local xy plane, tinted by `color`.
class SpriteRenderer final : public Renderer {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool flipX = false;
    bool flipY = false;
    // Size in local units; (0, 0) draws the sprite at its own size.
    Vec2 size{0.0f};

    Vec2 drawSize() const;
    Bounds bounds() const override;
    bool HasGeometry() const override { return sprite != nullptr; }
    void FillGeometry(DrawItem& item) const override;
};

}  // namespace engine
