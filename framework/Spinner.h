#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Turns its object at a steady rate.
class Spinner : public engine::Component {
public:
    // Degrees per second about each axis.
    engine::Vec3 rotationSpeed{0.0f, 120.0f, 0.0f};
    engine::Vec3 lastEulerAngles{0.0f};

private:
    // OnEnable: continues from the object's current Euler angles.
    void OnEnable() override;
    void Update() override;
};
