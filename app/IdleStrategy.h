#pragma once
#include "app/AutoplayStrategy.h"

// --autoplay idle: taps play and leaves the stick alone, so the hero never moves.
class IdleStrategy : public AutoplayStrategy {
public:
    void Race(LevelManager&, engine::VirtualJoystick&) override {}
};
