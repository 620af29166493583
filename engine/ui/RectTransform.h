#pragma once
#include <glm/mat3x3.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// 2D affine map of the widget tree: p' = m * (x, y, 1).
using UiMatrix = glm::mat3;

// The rectangle of a widget, placed in its parent's rectangle. Canvas units, y up. The anchors
// (0 … 1 of the parent's size) mark the part of the parent the rectangle follows; its size is
// that part plus sizeDelta; its pivot (0 … 1 of its own size) sits anchoredPosition away from
// the pivot's point in the anchor span. Rotation (about z) and scale come from the object's
// Transform and turn the rectangle about its pivot, so a world-rotation reset on the Transform
// keeps a piece upright however far its parent has turned. The Transform's position is not
// used. A widget object without a RectTransform fills its parent.
class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f};

    // The five values that place a rectangle.
    struct Layout {
        Vec2 anchorMin{0.5f};
        Vec2 anchorMax{0.5f};
        Vec2 pivot{0.5f};
        Vec2 anchoredPosition{0.0f};
        Vec2 sizeDelta{100.0f};
    };
    // Where the rectangle goes while its root canvas is taller than wide (a phone held
    // upright); without one it keeps its place in every window shape.
    std::optional<Layout> portrait;
    // Shrinks the rectangle evenly (about its pivot, contents and texts with it) when it would
    // not fit inside its parent less `fitMargin` at each side (x: left and right, y: top and
    // bottom); never grows it.
    bool fitInParent = false;
    Vec2 fitMargin{24.0f};

    Layout layout() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }
    void SetLayout(const Layout& l);
    // Puts the portrait place in force (true) or the other one back (false); the layout calls it.
    void UseOrientation(bool portraitShape);
    // The share fitInParent shrinks the rectangle to inside a parent of `parentSize` (1: as it is).
    float FitScaleIn(const Vec2& parentSize) const;

    // The size inside a parent rectangle of `parentSize`.
    Vec2 SizeIn(const Vec2& parentSize) const { return (anchorMax - anchorMin) * parentSize + sizeDelta; }
    // Local space (origin at the pivot) to the parent's local space, inside a parent of that size
    // and pivot.
    UiMatrix LocalMatrixIn(const Vec2& parentSize, const Vec2& parentPivot) const;

    // The size now (through the parents up to the canvas).
    Vec2 size() const;
    // Lower-left corner of the rectangle in its local space.
    Vec2 rectMin() const { return -pivot * size(); }
    // Keeps the anchors and sets sizeDelta so that the size becomes `size`.
    void SetSize(const Vec2& size);
    // Local space to the root canvas's space (origin at its lower-left corner).
    UiMatrix CanvasMatrix() const;

    // The rectangle of the object's parent; null when the parent has none (or there is none).
    RectTransform* parentRect() const;

private:
    std::optional<Layout> landscape_;  // the place kept while the portrait one is in force
};

// The z rotation of a Transform's local rotation, in degrees (what the widget tree draws).
float UiAngle(const Quat& rotation);

}  // namespace engine
