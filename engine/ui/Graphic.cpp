/*
 * Shared drawing helpers for graphics: a fan given in unit-rectangle points is placed in window
 * pixels, shaded for its placement and appended with its clip.
 */
#include "engine/ui/Graphic.h"

namespace engine {

Color UiPlacement::Shade(const Color& c) const {
    if (!dimmed) return c;
    // Mostly grey, so a disabled control never reads as an active one of another colour.
    const float grey = 0.30f * c.r + 0.59f * c.g + 0.11f * c.b;
    // Pure red has grey 0.30, so it becomes (0.405, 0.255, 0.255) at half its alpha.
    const float keep = 0.15f;
    return Color(grey + (c.r - grey) * keep, grey + (c.g - grey) * keep, grey + (c.b - grey) * keep, c.a * 0.5f);
}

void AppendUnitFan(UiDrawList& list, const UiPlacement& placement, const Texture* texture, const Color& color,
                   const Vec2& uvMin, const Vec2& uvMax, const Vec2* unit, std::size_t count) {
    // Taken before any vertex is added, since it tells AddFan where this fan begins.
    const std::uint32_t first = list.vertexCount();
    for (std::size_t i = 0; i < count; ++i)
        list.AddVertex(placement.ToScreen(placement.rectMin + unit[i] * placement.size),
                       uvMin + unit[i] * (uvMax - uvMin));
    list.AddFan(texture, placement.Shade(color), placement.clip, first);
}

}  // namespace engine
