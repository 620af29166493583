#pragma once

namespace engine {
class VirtualJoystick;
}

class LevelManager;

// How the scripted player of --autoplay plays a race. It acts only through the controls, like
// a person: what the stick says is all the game learns of it.
class AutoplayStrategy {
public:
    virtual ~AutoplayStrategy() = default;
    // Once a frame while a race runs, at the frame's start (nothing has read input yet): look
    // at the level and set the steering stick.
    virtual void Race(LevelManager& level, engine::VirtualJoystick& stick) = 0;
};
