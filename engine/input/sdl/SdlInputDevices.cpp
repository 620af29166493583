/*
 * Translates SDL events into calls on InputDevices and sends rumble back to the controllers.
 * HandleEvent sorts each event by type, turns positions into window units and axes into -1 … 1
 * with y up, and returns whether it used the event. Controllers are opened and closed by their
 * plug events. The list of open ones supplies the stick state that axis events update and the
 * handles that Rumble drives.
 */
#include "engine/input/sdl/SdlInputDevices.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/input/InputDevices.h"

namespace engine {
namespace {

// SDL's axes run from -32768 to 32767, so full deflection one way divides to slightly beyond -1;
// the clamp where this is used trims it.
constexpr float kAxisRange = 32767.0f;

// Leaves `out` unset when it returns false, so the caller may read it only after true.
bool DirectionKey(SDL_Keycode key, InputDevices::Key& out) {
    switch (key) {
        case SDLK_w: case SDLK_UP: out = InputDevices::Key::Up; return true;
        case SDLK_s: case SDLK_DOWN: out = InputDevices::Key::Down; return true;
        case SDLK_a: case SDLK_LEFT: out = InputDevices::Key::Left; return true;
        case SDLK_d: case SDLK_RIGHT: out = InputDevices::Key::Right; return true;
        default: return false;
    }
}

}  // namespace

// Copying is deleted, so each handle has one owner and is closed once. SDL's controller subsystem
// must still be running at this point.
SdlInputDevices::~SdlInputDevices() {
    for (Controller& c : controllers_) SDL_GameControllerClose(c.handle);
}

// Takes a device index, which shifts as devices come and go. The instance id looked up from it
// stays with the device while it is connected, and is what later axis and removal events carry.
void SdlInputDevices::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const Controller& c : controllers_)
        if (c.instance == instance) return;  // announced twice (present at start-up)
    // A controller that fails to open is not listed, so its axis events are ignored.
    if (SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex))
        controllers_.push_back({instance, handle, Vec2(0.0f)});
}

void SdlInputDevices::CloseController(std::int32_t instance) {
    const auto it = std::find_if(controllers_.begin(), controllers_.end(),
                                 [&](const Controller& c) { return c.instance == instance; });
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->handle);
    controllers_.erase(it);
    devices_.SetPadStick(Vec2(0.0f));  // a pulled plug must not leave the stick held
}

bool SdlInputDevices::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch screens also send made-up mouse events; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                devices_.PointerDown(InputDevices::kMouse, Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            else
                devices_.PointerUp(InputDevices::kMouse, Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            devices_.PointerMove(InputDevices::kMouse, Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Fingers come as fractions of the window: (0.5, 0.25) in 1280 × 720 becomes (640,
            // 180), the same units as the mouse.
            const Vec2 at = Vec2(e.tfinger.x, e.tfinger.y) * window_;
            const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) devices_.PointerDown(id, at);
            else if (e.type == SDL_FINGERUP) devices_.PointerUp(id, at);
            else devices_.PointerMove(id, at);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            InputDevices::Key key;
            // Tested before the repeat filter: a repeated direction key only reports the same held
            // state again.
            if (DirectionKey(e.key.keysym.sym, key)) {
                devices_.SetKey(key, down);
                return true;
            }
            // Without this, holding Space or Esc would submit or go back again at the keyboard's
            // repeat rate.
            if (e.key.repeat) return false;
            const SDL_Keycode sym = e.key.keysym.sym;
            // Back acts on the press alone; the key's release falls through and is reported as
            // unused.
            if (down && (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK)) {
                devices_.Back();
                return true;
            }
            // Alt+Enter belongs to the window (fullscreen).
            if (sym == SDLK_SPACE || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && !(e.key.keysym.mod & KMOD_ALT))) {
                if (down) devices_.Submit();
                else devices_.EndSubmit();
                return true;
            }
            return false;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here `which` is the instance id, while in the added event it is the device index.
            CloseController(e.cdevice.which);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            auto it = std::find_if(controllers_.begin(), controllers_.end(),
                                   [&](const Controller& c) { return c.instance == e.caxis.which; });
            if (it == controllers_.end()) return false;
            // Dividing by 32767 makes 16384 about 0.5. No dead zone is applied here; InputDevices
            // does that.
            const float value = std::clamp(static_cast<float>(e.caxis.value) / kAxisRange, -1.0f, 1.0f);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) it->stick.x = value;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) it->stick.y = -value;  // SDL's y runs down
            else return false;
            // SDL reports x and y in separate events, so the stored stick supplies the axis that
            // did not move. With several controllers, the one that moved last sets the direction.
            devices_.SetPadStick(it->stick);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) devices_.Submit();
            else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) devices_.Back();
            else return false;
            return true;
        case SDL_CONTROLLERBUTTONUP:
            // Only A has a release to pass on, since B acts when pressed.
            if (e.cbutton.button != SDL_CONTROLLER_BUTTON_A) return false;
            devices_.EndSubmit();
            return true;
        default:
            return false;
    }
}

// Both motors get the same level: strength 0.5 becomes 32767 of 65535, and 0.25 seconds becomes
// 250 ms. Out-of-range strengths are clamped and a negative duration counts as 0.
void SdlInputDevices::Rumble(float strength, float seconds) {
    const float s = std::clamp(strength, 0.0f, 1.0f);
    const auto motor = static_cast<Uint16>(s * 65535.0f);
    const auto ms = static_cast<Uint32>(std::max(0.0f, seconds) * 1000.0f);
    for (const Controller& c : controllers_) SDL_GameControllerRumble(c.handle, motor, motor, ms);
}

}  // namespace engine
