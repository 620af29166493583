/*
 * Builds tweens over a widget's position, colour, alpha and fill by handing the tween factories a
 * getter and a setter that hold a plain pointer to the widget. Every function links its tween to
 * the widget's game object before returning it; the pointer owns nothing, so that link is what
 * ends the tween along with the object.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A float tween of one value of a widget, killed with the widget's object.
template <class Get, class Set>
Tween Linked(Component& target, Get get, Set set, float to, float duration) {
    Tween t = Tweens::Float(std::move(get), std::move(set), to, duration);
    t.SetLink(target.gameObject());
    return t;
}

}  // namespace

Tween UiTweens::AnchorPos(RectTransform& target, const Vec2& to, float duration) {
    RectTransform* r = &target;
    // The position travels as a Vec3 with z held at 0, and the setter drops z again.
    Tween t = Tweens::ToVec3([r] { return Vec3(r->anchoredPosition, 0.0f); },
                             [r](const Vec3& v) { r->anchoredPosition = Vec2(v); }, Vec3(to, 0.0f), duration);
    t.SetLink(target.gameObject());
    return t;
}

Tween UiTweens::AnchorPosX(RectTransform& target, float to, float duration) {
    // Touches x alone, so it can run beside AnchorPosY on one widget, whereas AnchorPos writes
    // both axes.
    RectTransform* r = &target;
    return Linked(target, [r] { return r->anchoredPosition.x; }, [r](float v) { r->anchoredPosition.x = v; }, to,
                  duration);
}

Tween UiTweens::AnchorPosY(RectTransform& target, float to, float duration) {
    RectTransform* r = &target;
    return Linked(target, [r] { return r->anchoredPosition.y; }, [r](float v) { r->anchoredPosition.y = v; }, to,
                  duration);
}

Tween UiTweens::Color(Graphic& target, const engine::Color& to, float duration) {
    Graphic* g = &target;
    Tween t = Tweens::ToColor([g] { return g->color; }, [g](const engine::Color& c) { g->color = c; }, to, duration);
    t.SetLink(target.gameObject());
    return t;
}

Tween UiTweens::Fade(Graphic& target, float alpha, float duration) {
    Graphic* g = &target;
    return Linked(target, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration);
}

Tween UiTweens::Fill(Image& target, float to, float duration) {
    Image* image = &target;
    // Writes through SetFillAmount, where the other tweens assign their field directly.
    return Linked(target, [image] { return image->fillAmount; }, [image](float v) { image->SetFillAmount(v); }, to,
                  duration);
}

}  // namespace engine
