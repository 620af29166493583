#pragma once

namespace engine {

// What can shake the player's hands: on a desktop, the connected game controllers' rumble.
class Rumbler {
public:
    virtual ~Rumbler() = default;
    // A shake of `strength` (0 … 1) for `seconds`; devices that cannot rumble ignore it.
    virtual void Rumble(float strength, float seconds) = 0;
};

}  // namespace engine
