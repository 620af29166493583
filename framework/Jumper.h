#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

// Bobs its object up and down for ever (pick-ups waiting on the track), with an optional
// shadow that shrinks as the object rises.
class Jumper : public engine::Component {
public:
    engine::Handle<engine::GameObject> shadow;
    float jumpHeight = 2.0f;
    // Seconds of each half: the rise, then the fall.
    float time = 1.0f;

private:
    // Awake: builds both loops (local y up to jumpHeight, ease-out; down to 0.5, ease-in).
    void Awake() override;
    // OnEnable: both loops restart from the beginning; OnDisable: both pause.
    void OnEnable() override;
    void OnDisable() override;

    // Per copy: a clone builds loops of its own.
    engine::Fresh<engine::Sequence> jump_;
    engine::Fresh<engine::Sequence> shadowLoop_;
};
