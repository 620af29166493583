#pragma once
#include <ostream>

#include "engine/input/InputObserver.h"

// --record: writes each frame's input as one JSON line (the format InputReplay reads: frame,
// time, the steering stick's axes, a pointer tap or a pointer going down or up, submit going
// down or up, a clicked widget), whatever drove it.
class InputRecorder : public engine::InputObserver {
public:
    // The members of a line, and the stick they describe.
    static constexpr const char* kFrame = "frame";
    static constexpr const char* kTime = "time";
    static constexpr const char* kStick = "stick";
    static constexpr const char* kTap = "tap";
    static constexpr const char* kDown = "down";
    static constexpr const char* kUp = "up";
    static constexpr const char* kSubmit = "submit";
    static constexpr const char* kClick = "click";
    static constexpr const char* kSteeringStick = "Joystick";

    explicit InputRecorder(std::ostream& out) : out_(out) {}

    void OnFrameInput(const engine::InputSystem& input) override;

private:
    std::ostream& out_;
};
