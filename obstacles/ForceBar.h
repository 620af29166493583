#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

// The finishing blow's force bar: a hand sweeps endlessly between MinPosition and MaxPosition
// along the bar; the tap that stops it gives the force, 1 in the middle and 0 at the ends.
// Its object is the bar the screens show and hide; a hand that is a widget is drawn where the
// hand is.
class ForceBar : public engine::Component {
public:
    // --- Settings (the screen's widgets) ---
    engine::Handle<engine::GameObject> Bar;
    engine::Handle<engine::Transform> hand;
    // The hand's travel in the bar's local x, and seconds per one-way sweep.
    float MinPosition = -1.0f;
    float MaxPosition = 1.0f;
    float TimeMove = 0.5f;

    // --- Run-time state ---
    bool isMove = false;
    // The hand's local x when it was last stopped.
    float positionLocal = 0.0f;
    // Not read by any behaviour.
    float CurrentPosition = 0.0f;

    // The hand sweeps to MaxPosition, back to MinPosition, and so on without end.
    void StartMove();
    // The hand stops where it is and that place is kept in positionLocal.
    void StopMove();
    float GetPositonHand() const;
    // 1 − |positionLocal| / |MaxPosition|, 0 … 1.
    float GetForce() const;

private:
    // OnEnable: every showing of the bar starts the hand at MinPosition.
    void OnEnable() override;
    // Per frame: a stopped bar holds no running sweep.
    void Update() override;
    // After the frame's tweens: the hand's widget rectangle is placed at the hand.
    void LateUpdate() override;

    engine::Tween sweep_;
};
