#pragma once
#include "engine/core/Component.h"

// Sways its object across the track around x = 0.
class ObstacleAnimation : public engine::Component {
public:
    float speed = 0.2f;
    float strength = 9.0f;
    // Drawn at start (0 … 2) so neighbouring obstacles are out of step.
    float randomOffset = 0.0f;

private:
    void Start() override;
    // World x = sin(game time × speed + randomOffset) × strength; y and z stay.
    void Update() override;
};
