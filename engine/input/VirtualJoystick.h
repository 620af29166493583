#pragma once
#include <string>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

// An on-screen stick addressed by name ("Joystick", "Movement"). A source (touch or mouse
// drag, keys, a game controller, a script) sets its axes; game code reads them. Made and owned
// by the InputSystem; references to it stay valid while the engine runs.
class VirtualJoystick {
public:
    explicit VirtualJoystick(std::string name) : name_(std::move(name)) {}
    VirtualJoystick(const VirtualJoystick&) = delete;
    VirtualJoystick& operator=(const VirtualJoystick&) = delete;

    const std::string& name() const { return name_; }

    // A disabled stick reads 0 on both axes; what its source last set is kept for when it is
    // enabled again. New sticks are enabled.
    bool enabled() const { return enabled_; }
    void Enable() { enabled_ = true; }
    void Disable() { enabled_ = false; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // -1 (left / back) … 1 (right / forward); the pair lies within the unit disc.
    float Horizontal() const { return reads() ? axes_.x : 0.0f; }
    float Vertical() const { return reads() ? axes_.y : 0.0f; }
    Vec2 Direction() const { return reads() ? axes_ : Vec2(0.0f); }
    // A withheld stick reads 0 (a popup or a full-screen ad holds the input: the input system
    // sets it); kept apart from enabled, which the game's own code sets, so neither undoes the
    // other.
    bool withheld() const { return withheld_; }
    void SetWithheld(bool withheld) { withheld_ = withheld; }
    // What the source last set, enabled or not (for recording).
    const Vec2& axes() const { return axes_; }

    // For sources. A point outside the unit disc is pulled onto its rim; a value that is not a
    // number counts as 0. Setting what axes() reads gives the same axes again.
    void SetAxes(float horizontal, float vertical);
    void SetDirection(const Vec2& direction) { SetAxes(direction.x, direction.y); }
    // The finger lifted: back to the centre.
    void Release() { axes_ = Vec2(0.0f); }

private:
    bool reads() const { return enabled_ && !withheld_; }

    std::string name_;
    Vec2 axes_{0.0f};
    bool enabled_ = true;
    bool withheld_ = false;
};

}  // namespace engine
