#pragma once

namespace engine {

class InputSystem;

// Told once a frame what the controls hold, after every source has fed them and the pointer
// is latched (a recorder writes it down).
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void OnFrameInput(const InputSystem& input) = 0;
};

}  // namespace engine
