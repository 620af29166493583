/*
 * Merges pointer, keys and controller into one steering direction. The event methods store state
 * as it arrives, pointer events also going straight to the tap pointer, and Feed later writes the
 * combined direction to both sticks.
 */
#include "engine/input/InputDevices.h"

#include <glm/geometric.hpp>

#include "engine/input/InputSystem.h"

namespace engine {

void InputDevices::PointerDown(std::int64_t id, const Vec2& at) {
    if (pointerDown_) return;
    pointerDown_ = true;
    pointerId_ = id;
    input_.pointer().Press(at);
    // A captured press leaves the stick inactive, so later moves of that pointer do not steer.
    if (!captures_ || !captures_(at)) stick_.Begin(at);
}

void InputDevices::PointerMove(std::int64_t id, const Vec2& at) {
    if (!pointerDown_ || id != pointerId_) return;
    input_.pointer().Move(at);
    stick_.MoveTo(at);
}

void InputDevices::PointerUp(std::int64_t id, const Vec2& at) {
    if (!pointerDown_ || id != pointerId_) return;
    pointerDown_ = false;
    input_.pointer().Release(at);
    stick_.End();
}

void InputDevices::SetKey(Key key, bool held) { keys_[static_cast<int>(key)] = held; }

void InputDevices::SetPadStick(const Vec2& axes) {
    const float length = glm::length(axes);
    // Written as a negation so that a NaN length also centres the stick.
    if (!(length > kPadDeadZone)) {
        pad_ = Vec2(0.0f);
        return;
    }
    // Rescaled so the stick leaves the dead zone at 0 and reaches 1 at the rim.
    const float reach = (glm::min(length, 1.0f) - kPadDeadZone) / (1.0f - kPadDeadZone);
    pad_ = axes / length * reach;
}

void InputDevices::Submit() { input_.PressSubmit(); }
void InputDevices::EndSubmit() { input_.ReleaseSubmit(); }
void InputDevices::Back() { input_.PressBack(); }

Vec2 InputDevices::Direction() const {
    if (stick_.active()) return stick_.Direction();
    // Opposite keys cancel to 0, which lets the controller through.
    const Vec2 keys(static_cast<float>(keys_[3]) - static_cast<float>(keys_[2]),
                    static_cast<float>(keys_[0]) - static_cast<float>(keys_[1]));
    // Normalized so that diagonals are no faster than straight directions.
    if (keys != Vec2(0.0f)) return glm::normalize(keys);
    return pad_;
}

void InputDevices::Feed() {
    const Vec2 direction = Direction();
    if (direction == written_) return;
    written_ = direction;
    input_.Find("Joystick").SetDirection(direction);
    input_.Find("Movement").SetDirection(direction);
}

}  // namespace engine
