/*
 * Draws the texture over the whole rectangle as a four-point fan, showing the part that uvRect
 * selects.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::AppendTo(UiDrawList& list, const UiPlacement& placement) const {
    static constexpr Vec2 kQuad[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    const Vec2 uvMin(uvRect.x, uvRect.y);
    AppendUnitFan(list, placement, texture.get(), color, uvMin, uvMin + Vec2(uvRect.z, uvRect.w), kQuad, 4);
}

}  // namespace engine
