#pragma once
#include "engine/input/InputDevices.h"
#include "engine/input/sdl/SdlInputDevices.h"
#include "engine/ui/imgui/ImGuiUiPainter.h"
#include "engine/window/WindowListener.h"
#include "platform/SystemUrlOpener.h"

namespace engine {
class GlRenderBackend;
class InputSystem;
class UiSystem;
}  // namespace engine

// What the desktop window adds to the game: the mouse, fingers, keys and controllers reach the
// input system and the widgets; the widget trees are painted over the world each frame with
// the held stick's knob on top; web links open in the system's browser; the game's rumble
// requests shake the connected controllers. Plugged in while it
// lives (the window and the input system outlive it).
class DesktopUi final : public engine::WindowListener {
public:
    DesktopUi(engine::InputSystem& input, engine::UiSystem& ui, engine::GlRenderBackend& backend);
    ~DesktopUi() override;
    DesktopUi(const DesktopUi&) = delete;
    DesktopUi& operator=(const DesktopUi&) = delete;

    // Before each step: the held devices' direction to the sticks.
    void Feed() { devices_.Feed(); }
    engine::InputDevices& devices() { return devices_; }
    const engine::ImGuiUiPainter& painter() const { return painter_; }

    void OnEvent(const SDL_Event& event) override;
    void OnDrawUi() override;

private:
    engine::InputSystem& input_;
    engine::UiSystem& ui_;
    engine::InputDevices devices_;
    engine::SdlInputDevices sdl_;
    engine::ImGuiUiPainter painter_;
    platform::SystemUrlOpener opener_;
};
