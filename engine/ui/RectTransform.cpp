/*
 * Places widget rectangles by walking up the object tree. PlacementOf recurses to the root, then
 * builds size, pivot and matrix on the way back down; size(), SetSize and CanvasMatrix rest on it.
 * No placement is cached, so a call costs the depth of the tree but follows the current anchors
 * and transforms.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void RectTransform::SetLayout(const Layout& l) {
    anchorMin = l.anchorMin;
    anchorMax = l.anchorMax;
    pivot = l.pivot;
    anchoredPosition = l.anchoredPosition;
    sizeDelta = l.sizeDelta;
}

void RectTransform::UseOrientation(bool portraitShape) {
    // landscape_ has a value just while the portrait place is in force, so it is both backup and
    // flag, and a repeated call changes nothing. Values edited in portrait are dropped on turning
    // back.
    if (!portrait || portraitShape == landscape_.has_value()) return;
    if (portraitShape) {
        landscape_ = layout();
        SetLayout(*portrait);
    } else {
        SetLayout(*landscape_);
        landscape_.reset();
    }
}

float RectTransform::FitScaleIn(const Vec2& parentSize) const {
    if (!fitInParent) return 1.0f;
    const Vec2 size = glm::abs(SizeIn(parentSize));
    // A 400 × 300 parent with margins of 24 leaves 352 × 252, so a 440 × 126 rectangle gets 352 /
    // 440 = 0.8. The floor of 1 keeps the scale from reaching zero or below when the margins use
    // up the parent.
    const Vec2 room = glm::max(parentSize - 2.0f * fitMargin, Vec2(1.0f));
    float scale = 1.0f;
    if (size.x > room.x) scale = std::min(scale, room.x / size.x);
    if (size.y > room.y) scale = std::min(scale, room.y / size.y);
    return scale;
}

float UiAngle(const Quat& rotation) {
    const Vec3 x = rotation * Vec3(1.0f, 0.0f, 0.0f);
    return glm::degrees(std::atan2(x.y, x.x));
}

namespace {

// Size, pivot and matrix of an object in the widget tree (with or without a RectTransform).
struct Placement {
    Vec2 size{0.0f};
    Vec2 pivot{0.0f};
    UiMatrix toCanvas{1.0f};
};

Placement PlacementOf(const Transform& t) {
    const Transform* parent = t.parent();
    const auto* rect = t.gameObject().GetComponent<RectTransform>();
    if (!parent) {
        // A root: its own rectangle at the origin (a canvas sizes its root rectangle itself).
        Placement p;
        if (rect) {
            p.size = rect->SizeIn(Vec2(0.0f));
            p.pivot = rect->pivot;
            p.toCanvas = rect->LocalMatrixIn(Vec2(0.0f), Vec2(0.0f));
        }
        return p;
    }
    const Placement up = PlacementOf(*parent);
    if (!rect) return up;  // fills its parent
    Placement p;
    p.size = rect->SizeIn(up.size);
    p.pivot = rect->pivot;
    p.toCanvas = up.toCanvas * rect->LocalMatrixIn(up.size, up.pivot);
    return p;
}

}  // namespace

UiMatrix RectTransform::LocalMatrixIn(const Vec2& parentSize, const Vec2& parentPivot) const {
    const Vec2 parentMin = -parentPivot * parentSize;
    const Vec2 spanMin = parentMin + anchorMin * parentSize;
    const Vec2 spanMax = parentMin + anchorMax * parentSize;
    // Across a 200-wide parent with pivot 0.5, anchors 0 and 1 span -100 to 100; an own pivot of
    // 0.5 and an anchored x of 10 give 10.
    const Vec2 position = spanMin + (spanMax - spanMin) * pivot + anchoredPosition;
    const Transform& t = transform();
    const float radians = glm::radians(UiAngle(t.localRotation()));
    const float c = std::cos(radians), s = std::sin(radians);
    const Vec3& scale = t.localScale();
    // Columns: scaled, rotated x and y axes, then the translation.
    return UiMatrix(Vec3(c * scale.x, s * scale.x, 0.0f), Vec3(-s * scale.y, c * scale.y, 0.0f),
                    Vec3(position, 1.0f));
}

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::size() const {
    const Transform* parent = transform().parent();
    return SizeIn(parent ? PlacementOf(*parent).size : Vec2(0.0f));
}

void RectTransform::SetSize(const Vec2& wanted) {
    const Transform* parent = transform().parent();
    const Vec2 parentSize = parent ? PlacementOf(*parent).size : Vec2(0.0f);
    // Solves SizeIn for sizeDelta: stretched over a 200-wide parent, a wanted width of 150 stores
    // -50.
    sizeDelta = wanted - (anchorMax - anchorMin) * parentSize;
}

UiMatrix RectTransform::CanvasMatrix() const { return PlacementOf(transform()).toCanvas; }

}  // namespace engine
