#pragma once

union SDL_Event;

namespace engine {

// What plugs into the window: the input devices (events) and the UI (drawing after the 3D
// pass). Listeners are called in the order they were added; the window does not own them.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    // Each SDL event the window received, after the window's own handling (fullscreen keys,
    // resizes, focus, quit) and after Dear ImGui saw it.
    virtual void OnEvent(const SDL_Event& /*event*/) {}
    // Inside the UI frame (between ImGui::NewFrame and ImGui::Render), after the world was
    // drawn: draw widgets here with ImGui.
    virtual void OnDrawUi() {}
};

}  // namespace engine
