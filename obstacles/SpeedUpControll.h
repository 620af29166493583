#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

// A small pop each time the object shows: up to 1.5 times its size and back.
class SpeedUpControll : public engine::Component {
private:
    // OnEnable: scale to 1.5 on every axis over 0.25 s, then back to 1 over 0.25 s (a pop still
    // running from an earlier show gives way to the new one).
    void OnEnable() override;

    engine::Sequence pop_;
};
