#include "app/InputRecorder.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

void InputRecorder::OnFrameInput(const engine::InputSystem& input) {
    const engine::VirtualJoystick* stick = input.FindExisting(kSteeringStick);
    // What the source set, whether the game has the stick enabled or not: replaying it sets
    // the same.
    const engine::Vec2 axes = stick ? stick->axes() : engine::Vec2(0.0f);
    nlohmann::ordered_json line;
    line[kFrame] = engine::Time::frameCount;
    line[kTime] = engine::Time::unscaledTime;
    line[kStick] = {axes.x, axes.y};
    const engine::Pointer& pointer = input.pointer();
    // A press and release within the frame is a tap; a press held over frames (a button held
    // down) is its two ends.
    const char* pointerMember = pointer.pressedThisFrame() ? (pointer.releasedThisFrame() ? kTap : kDown)
                                : pointer.releasedThisFrame() ? kUp
                                                              : nullptr;
    if (pointerMember) line[pointerMember] = {pointer.position().x, pointer.position().y};
    if (input.submitThisFrame() || input.submitReleasedThisFrame())
        line[kSubmit] = input.submitThisFrame() ? (input.submitReleasedThisFrame() ? kTap : kDown) : kUp;
    if (!input.clickedThisFrame().empty()) line[kClick] = input.clickedThisFrame();
    out_ << line.dump() << '\n';
}
