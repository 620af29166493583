#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Graphic;
class Image;
class RectTransform;

// Tweens of widgets, made like the engine's other tweens (they start at once, take their
// start value when they start, and die with the widget's object).
class UiTweens {
public:
    static Tween AnchorPos(RectTransform& target, const Vec2& to, float duration);
    static Tween AnchorPosX(RectTransform& target, float to, float duration);
    static Tween AnchorPosY(RectTransform& target, float to, float duration);
    static Tween Color(Graphic& target, const engine::Color& to, float duration);
    static Tween Fade(Graphic& target, float alpha, float duration);
    static Tween Fill(Image& target, float to, float duration);
};

}  // namespace engine
