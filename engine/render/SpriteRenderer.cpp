/*
 * Supplies the sprite, size and world box of a flat quad placed around the sprite's pivot.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace engine {

void SpriteRenderer::FillGeometry(DrawItem& item) const { item.sprite = sprite.get(); }

Vec2 SpriteRenderer::drawSize() const {
    if (size.x != 0.0f || size.y != 0.0f) return size;
    return sprite ? sprite->size() : Vec2(0.0f);
}

Bounds SpriteRenderer::bounds() const {
    const Vec2 s = drawSize();
    const Vec2 pivot = sprite ? sprite->pivot() : Vec2(0.5f);
    // The pivot sits at the local origin, so the box centre shifts away from it: pivot (0, 0) and
    // size (2, 1) give centre (1, 0.5).
    const Vec3 centre((0.5f - pivot.x) * s.x, (0.5f - pivot.y) * s.y, 0.0f);
    return Bounds{centre, Vec3(s.x * 0.5f, s.y * 0.5f, 0.0f)}.Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
