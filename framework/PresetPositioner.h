#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Remembers a pose and puts its object back into it each time it is enabled.
class PresetPositioner : public engine::Component {
public:
    engine::Vec3 presetPosition{0.0f};
    engine::Quat presetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 presetScale{1.0f};
    // Restore on enable only when set.
    bool canSet = false;
    // Position and rotation are local (else world); the scale is always local.
    bool isLocally = true;

    // Records the current pose.
    void SetPosition();
    // Restores the recorded pose.
    void ResetPosition();

private:
    void OnEnable() override;
};
