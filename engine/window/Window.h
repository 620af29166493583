#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

class WindowListener;

struct WindowSettings {
    std::string title = "Window";
    int width = 1280;  // the windowed size, in screen units (pixels on a normal screen)
    int height = 720;
    bool fullscreen = false;  // borderless, at the desktop's resolution
    bool vsync = true;
};

// The desktop window (SDL2): an OpenGL 3.3 core context and a Dear ImGui context with its SDL2
// and OpenGL 3 backends. Resizable and HiDPI aware: the drawable size is in pixels, which may
// exceed the window's size in screen units. Alt+Enter and F11 toggle fullscreen.
// One window at a time; it owns SDL's video subsystem while it is open.
class Window {
public:
    // Null with `error` (the reason from SDL) when no window can be opened: no display, or no
    // OpenGL 3.3 core.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Handles every pending event, then hands each to the listeners. Returns false once the
    // window was asked to close.
    bool PollEvents();
    // As PollEvents, first sleeping until an event comes or `timeoutMs` passed (for idle states).
    bool WaitEvents(int timeoutMs);
    bool closeRequested() const { return closeRequested_; }

    void SetFullscreen(bool fullscreen);
    // Tells the person at the screen about an error that stops the program, in a dialog over
    // the window; returns once it is dismissed.
    void ShowError(const std::string& title, const std::string& message);
    // The same box before any window is open (the game refuses to start).
    static void ShowErrorAlone(const std::string& title, const std::string& message);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool isFullscreen() const { return fullscreen_; }
    bool hasFocus() const { return focused_; }
    // The current settings: the windowed size (kept while fullscreen) and the fullscreen flag.
    const WindowSettings& settings() const { return settings_; }
    // Called after the windowed size or the fullscreen flag changed (to remember them).
    std::function<void(const WindowSettings&)> onSettingsChanged;

    // The OpenGL drawable in pixels.
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }

    void AddListener(WindowListener& listener);
    void RemoveListener(WindowListener& listener);

    // The UI pass over what was drawn so far: a Dear ImGui frame in which every listener draws.
    void DrawUi();
    // Shows the frame (waits for the display's refresh when vsync is on).
    void Present();

    // For the adapters that need SDL's own handle (input devices).
    SDL_Window* sdlWindow() const { return window_; }

private:
    Window() = default;
    void HandleEvents();
    void RefreshDrawableSize();

    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    bool imguiReady_ = false;
    bool videoReady_ = false;
    WindowSettings settings_;
    bool fullscreen_ = false;
    bool focused_ = true;
    bool closeRequested_ = false;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    std::vector<WindowListener*> listeners_;
};

}  // namespace engine
