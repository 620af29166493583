#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// Where a graphic is drawn this frame: its rectangle (local space, origin at the pivot), the
// map to window pixels, the clip, whether it belongs to a widget that is not interactable
// (drawn desaturated and half transparent, the same shape) and whether its button is held down.
struct UiPlacement {
    UiMatrix toScreen{1.0f};
    Vec2 rectMin{0.0f};
    Vec2 size{0.0f};
    UiClipRect clip;
    bool dimmed = false;
    bool pressed = false;
    float sunk = 0.0f;  // held down: how far (local units) it moved, still its own for taps

    Vec2 ToScreen(const Vec2& local) const { return Vec2(toScreen * Vec3(local, 1.0f)); }
    // The colour a graphic of colour `c` is drawn in here.
    Color Shade(const Color& c) const;
};

// Base of what a widget draws: a colour, and whether the pointer hits it (a graphic that is
// not a raycast target lets presses through to what lies behind).
class Graphic : public Component {
public:
    Color color{1.0f};
    bool raycastTarget = true;

    // Appends this graphic's drawing.
    virtual void AppendTo(UiDrawList& list, const UiPlacement& placement) const = 0;
};

// Writes a quad (or any fan in unit-rectangle terms) of a placement: `unit` points are 0 … 1
// across the rectangle, mapped to uv between uvMin and uvMax.
void AppendUnitFan(UiDrawList& list, const UiPlacement& placement, const Texture* texture, const Color& color,
                   const Vec2& uvMin, const Vec2& uvMax, const Vec2* unit, std::size_t count);

}  // namespace engine
