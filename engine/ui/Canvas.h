#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The root of a widget tree drawn over the 3D view, or a layer inside one. A root canvas
// scales its tree to the window: the tree is laid out at `referenceResolution`, then scaled
// by a factor between the window's width ratio (matchWidthOrHeight 0) and its height ratio
// (1), blended in log space so halving one side and doubling the other cancel out. A root
// canvas drives its own RectTransform (lower-left corner at the window's, the scaled window
// size). A canvas below another is a layer: its subtree is drawn and hit-tested in the order
// of its sortingOrder among all canvases (ties: the order they became active).
class Canvas final : public Component {
public:
    Vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    // Scales by the window's short side over the reference's instead (matchWidthOrHeight
    // unused), so a phone held either way shows its controls at the same size.
    bool matchShortSide = false;
    int sortingOrder = 0;

    // Canvas units to window pixels for a window of that size.
    float ScaleFactorFor(const Vec2& screenSize) const;
    // Whether a canvas sits above this one.
    bool IsNested() const;

private:
    // OnEnable/OnDisable: the canvas joins or leaves the UI system's list.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
