#include "engine/ui/Text.h"

#include <glm/geometric.hpp>

namespace engine {

void Text::AppendTo(UiDrawList& list, const UiPlacement& placement) const {
    const Vec2 lo = placement.rectMin, hi = placement.rectMin + placement.size;
    const Vec2 corners[4] = {placement.ToScreen(lo), placement.ToScreen(Vec2(hi.x, lo.y)), placement.ToScreen(hi),
                             placement.ToScreen(Vec2(lo.x, hi.y))};
    // The font scales with the rectangle's vertical axis (canvas scale, widget scale).
    const float pixelsPerUnit = glm::length(Vec2(placement.toScreen[1]));
    list.AddText(text, fontSize * pixelsPerUnit, alignment, placement.Shade(color), placement.clip, corners);
}

}  // namespace engine
