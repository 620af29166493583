#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/input/FloatingStick.h"

namespace engine {

class InputSystem;

// What the desktop's devices did, turned into the engine's controls with no device named: a
// press (mouse button or first finger) is the tap pointer, and, unless it lands on a widget,
// the floating stick; direction keys and a controller's left stick steer too. Every steering
// device writes the same direction to the "Joystick" and "Movement" sticks (the game enables
// the one it wants). A held floating stick comes first, then keys, then the controller; the
// sticks are only written when that direction changes, so a scripted player can drive them
// while nobody touches anything.
class InputDevices {
public:
    // A controller's stick within this share of its travel reads as centred.
    static constexpr float kPadDeadZone = 0.2f;
    // The mouse's pointer id (fingers use their own ids).
    static constexpr std::int64_t kMouse = -1;

    enum class Key : std::uint8_t { Up, Down, Left, Right };

    explicit InputDevices(InputSystem& input) : input_(input) {}

    // Whether a press at a window point belongs to the widgets (they never steer).
    void SetPointerCapture(std::function<bool(const Vec2&)> captures) { captures_ = std::move(captures); }
    FloatingStick& stick() { return stick_; }
    const FloatingStick& stick() const { return stick_; }

    // Pointers in window pixels. Only the first one down counts; the others are ignored
    // until it is up.
    void PointerDown(std::int64_t id, const Vec2& at);
    void PointerMove(std::int64_t id, const Vec2& at);
    void PointerUp(std::int64_t id, const Vec2& at);
    void SetKey(Key key, bool held);
    // A controller's left stick, x right and y up, each -1 … 1 (any dead zone is applied here).
    void SetPadStick(const Vec2& axes);
    // Submit (tap) going down and up, and back, handed on to the InputSystem.
    void Submit();
    void EndSubmit();
    void Back();

    // The steering direction now.
    Vec2 Direction() const;
    // Writes the direction to the sticks if it changed; call once a frame before it runs.
    void Feed();

private:
    InputSystem& input_;
    std::function<bool(const Vec2&)> captures_;
    FloatingStick stick_;
    bool pointerDown_ = false;
    std::int64_t pointerId_ = 0;
    bool keys_[4] = {false, false, false, false};
    Vec2 pad_{0.0f};
    Vec2 written_{0.0f};
};

}  // namespace engine
