/*
 * Appends a convex shape given in unit coordinates to a draw list, mapping each point to both
 * screen and texture.
 */
#include "engine/ui/Graphic.h"

namespace engine {

void AppendUnitFan(UiDrawList& list, const UiPlacement& placement, const Texture* texture, const Color& color,
                   const Vec2& uvMin, const Vec2& uvMax, const Vec2* unit, std::size_t count) {
    // Taken before adding vertices, so the fan covers only these points.
    const std::uint32_t first = list.vertexCount();
    for (std::size_t i = 0; i < count; ++i)
        list.AddVertex(placement.ToScreen(placement.rectMin + unit[i] * placement.size),
                       uvMin + unit[i] * (uvMax - uvMin));
    list.AddFan(texture, color * placement.tint, placement.clip, first);
}

}  // namespace engine
