#pragma once

namespace engine {
class VirtualJoystick;
}

class LevelManager;
class UiController;

// How the scripted player of --autoplay plays a race. It acts only through the controls, like
// a person: what the stick says and which buttons it taps is all the game learns of it.
class AutoplayStrategy {
public:
    virtual ~AutoplayStrategy() = default;
    // Once a frame while a race runs, at the frame's start (nothing has read input yet): look
    // at the level and set the steering stick.
    virtual void Race(LevelManager& level, engine::VirtualJoystick& stick) = 0;
    // Once a frame while a race runs, after Race: whether to tap the finale's tap button now
    // (the screens show whether it is there and the duel's state). A player who never taps
    // loses the duel.
    virtual bool TapDuel(const UiController& /*screens*/) { return false; }
};
