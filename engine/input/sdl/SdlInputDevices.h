#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Rumbler.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class InputDevices;

// Reads SDL's events into InputDevices: mouse button and drag, fingers (SDL's touch events),
// WASD and the arrow keys, Space and Enter (submit), Esc (back), and game controllers, opened
// as they are plugged in and closed as they go (left stick steers, A submits, B is back); they
// rumble when asked.
// Needs SDL's video (or events) and game controller subsystems running.
class SdlInputDevices final : public Rumbler {
public:
    explicit SdlInputDevices(InputDevices& devices) : devices_(devices) {}
    ~SdlInputDevices();
    SdlInputDevices(const SdlInputDevices&) = delete;
    SdlInputDevices& operator=(const SdlInputDevices&) = delete;

    // The window's size in the mouse's units (fingers come in 0 … 1 of it).
    void SetWindowSize(const Vec2& size) { window_ = size; }
    // Hands one event on; false when it is not one of the devices'.
    bool HandleEvent(const SDL_Event& event);
    std::size_t controllerCount() const { return controllers_.size(); }
    // Every open controller rumbles (SDL's rumble; one without a motor ignores it).
    void Rumble(float strength, float seconds) override;

private:
    struct Controller {
        std::int32_t instance = -1;
        _SDL_GameController* handle = nullptr;
        Vec2 stick{0.0f};
    };
    void OpenController(int deviceIndex);
    void CloseController(std::int32_t instance);

    InputDevices& devices_;
    Vec2 window_{1280.0f, 720.0f};
    std::vector<Controller> controllers_;
};

}  // namespace engine
