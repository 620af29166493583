#pragma once

namespace engine {

class InputSystem;

// Something that drives the controls like a person would: a scripted player, a replay, later
// the window's devices. The InputSystem asks it once at the start of every frame, after the
// playing script and before the pointer is latched, so what it sets counts for this frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Sets sticks, presses the pointer or clicks widgets for this frame.
    virtual void Feed(InputSystem& input) = 0;
};

}  // namespace engine
