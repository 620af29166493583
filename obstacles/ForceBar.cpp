/*
 * Sweeps a hand along a bar and turns the place where it stops into a force. StartMove runs an
 * endless tween, StopMove ends it and stores the hand's position, and GetForce reads that stored
 * value, so StopMove must come first.
 */
#include "obstacles/ForceBar.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void ForceBar::OnEnable() {
    if (engine::Transform* marker = hand.Get()) {
        engine::Vec3 p = marker->localPosition();
        p.x = MinPosition;
        marker->SetLocalPosition(p);
    }
    // Called directly so the widget is already at the start position when the bar appears.
    LateUpdate();
}

void ForceBar::LateUpdate() {
    engine::Transform* marker = hand.Get();
    if (auto* widget = marker ? marker->gameObject().GetComponent<engine::RectTransform>() : nullptr)
        widget->anchoredPosition.x = marker->localPosition().x;
}

void ForceBar::Update() {
    // Catches isMove being cleared from outside without StopMove.
    if (!isMove && sweep_.IsActive()) sweep_.Kill();
}

void ForceBar::StartMove() {
    isMove = true;
    engine::Transform* marker = hand.Get();
    if (!marker) return;
    sweep_.Kill();
    // A yoyo loop is the endless pair of sweeps: to MaxPosition, back to where it began.
    sweep_ = engine::Tweens::LocalMoveX(*marker, MaxPosition, TimeMove)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void ForceBar::StopMove() {
    isMove = false;
    sweep_.Kill();
    positionLocal = GetPositonHand();
}

float ForceBar::GetPositonHand() const {
    const engine::Transform* marker = hand.Get();
    return marker ? marker->localPosition().x : 0.0f;
}

float ForceBar::GetForce() const {
    // Avoids dividing by zero below. With MaxPosition 200, stopping at 50 or -50 gives 1 - 50 /
    // 200 = 0.75.
    if (MaxPosition == 0.0f) return 0.0f;
    return engine::Clamp01(1.0f - std::abs(positionLocal) / std::abs(MaxPosition));
}
