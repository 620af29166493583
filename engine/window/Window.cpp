/*
 * Brings up SDL video, the OpenGL context and ImGui in that order, then serves the frame cycle:
 * events, the UI pass and the buffer swap. When a step of opening fails, the half-built window is
 * destroyed, and the handles and ready flags tell the destructor what to undo. An event goes to
 * ImGui first, then updates the window's own state, then reaches the listeners, which also draw
 * the UI. Changes of the windowed size or the fullscreen state are kept in settings_ and reported
 * through onSettingsChanged.
 */
#include "engine/window/Window.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/window/WindowListener.h"

namespace engine {
namespace {

// Repeats are ignored, or holding the key down would flip the mode back and forth. KMOD_ALT covers
// both Alt keys, so either one works with Enter.
bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return false;
    const SDL_Keycode k = key.keysym.sym;
    return k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT));
}

}  // namespace

// Every early return drops `w`, so its destructor cleans up the steps already taken. Plain `new`
// is used because the constructor is private and std::make_unique could not reach it.
std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    std::unique_ptr<Window> w(new Window());
    w->settings_ = settings;
    // Raises a too small size to a floor and keeps the result: 200 by 700 is stored and opened as
    // 320 by 700.
    w->settings_.width = std::max(settings.width, 320);
    w->settings_.height = std::max(settings.height, 240);
    // The game keeps running (paused, as a setting) while another window has the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open the window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Set straight after the init succeeds, so that every later failure also quits the video
    // subsystem.
    w->videoReady_ = true;
    // With no display and no driver named, SDL falls back to its off-screen driver, which
    // would play in no window at all; a driver named on purpose is the developer's choice.
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // Known only once video is initialised, which is why this check follows it. An empty hint
    // counts as no driver named.
    const char* driver = SDL_GetCurrentVideoDriver();
    if ((!named || !*named) && driver && SDL_strcmp(driver, "offscreen") == 0) {
        error = "no display to open the window on (SDL found none and fell back to its off-screen driver)";
        return nullptr;
    }
    // SDL applies these attributes when the window and its context are created, so they must be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // No stencil: nothing draws with one, and a depth buffer without it is cheaper for a
    // software renderer to test and write.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (w->settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(w->settings_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  w->settings_.width, w->settings_.height, flags);
    if (!w->window_) {
        error = std::string("cannot open the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    w->glContext_ = SDL_GL_CreateContext(w->window_);
    if (!w->glContext_) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->glContext_);
    // Adaptive vsync when the driver has it, else plain vsync.
    if (w->settings_.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!w->settings_.vsync) SDL_GL_SetSwapInterval(0);
    // Read back from the window rather than copied from the settings, so it tells the mode the
    // window really has.
    w->fullscreen_ = (SDL_GetWindowFlags(w->window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // nothing written into the working folder
    ImGui::GetIO().LogFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(w->window_, w->glContext_) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        error = "the UI cannot start on this OpenGL context";
        return nullptr;
    }
    w->imguiReady_ = true;
    // Gives callers a valid drawable size before the first size event arrives.
    w->RefreshDrawableSize();
    return w;
}

// Undoes Open in reverse: the backends shut down while the ImGui and OpenGL contexts still exist,
// and the OpenGL context goes before its window.
Window::~Window() {
    if (imguiReady_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last SDL user also lets go of what SDL keeps for the whole process (its D-Bus link).
    if (videoReady_ && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Window::RefreshDrawableSize() { SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_); }

void Window::ShowError(const std::string& title, const std::string& message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), window_);
}

void Window::ShowErrorAlone(const std::string& title, const std::string& message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

// The flag, the settings and the callback change only after SDL has switched, so a refused switch
// leaves everything as it was.
void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    fullscreen_ = fullscreen;
    settings_.fullscreen = fullscreen;
    // settings_ still holds the size from before fullscreen: a 1000 by 600 window that filled a
    // 1920 by 1080 desktop goes back to 1000 by 600.
    if (!fullscreen) SDL_SetWindowSize(window_, settings_.width, settings_.height);
    RefreshDrawableSize();
    if (onSettingsChanged) onSettingsChanged(settings_);
}

bool Window::PollEvents() {
    HandleEvents();
    return !closeRequested_;
}

bool Window::WaitEvents(int timeoutMs) {
    // With a null event pointer SDL leaves the event in the queue, so PollEvents below still
    // handles it.
    SDL_WaitEventTimeout(nullptr, timeoutMs);
    return PollEvents();
}

void Window::HandleEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        switch (e.type) {
            // Nothing resets this flag, so PollEvents returns false from then on. The event itself
            // still goes to the listeners.
            case SDL_QUIT: closeRequested_ = true; break;
            case SDL_KEYDOWN:
                // Only the key press is withheld from the listeners: ImGui has already had it, and
                // the key's release still reaches them.
                if (IsFullscreenKey(e.key)) {
                    ToggleFullscreen();
                    continue;  // the game never sees the toggle as a key press
                }
                break;
            case SDL_WINDOWEVENT:
                // Events of other windows must not change this one's state, though the listeners
                // still get them.
                if (e.window.windowID != SDL_GetWindowID(window_)) break;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                    case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        RefreshDrawableSize();
                        // Remember the windowed size only: fullscreen's is the desktop's.
                        if (!fullscreen_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) &&
                            (e.window.data1 != settings_.width || e.window.data2 != settings_.height)) {
                            // data1 and data2 are in screen units, as settings_ is, not in
                            // drawable pixels. An unchanged size is skipped above, so restoring
                            // the stored size after fullscreen makes no second report.
                            settings_.width = e.window.data1;
                            settings_.height = e.window.data2;
                            if (onSettingsChanged) onSettingsChanged(settings_);
                        }
                        break;
                    default: break;
                }
                break;
            default: break;
        }
        // Listeners run in the order they were added, after the window's state is up to date. They
        // must not add or remove listeners from inside OnEvent, since that would invalidate this
        // loop; the same holds for OnDrawUi.
        for (WindowListener* l : listeners_) l->OnEvent(e);
    }
}

// Adding a listener twice keeps one entry, so it hears each event once. The window stores a bare
// pointer: a listener must be removed before it is destroyed.
void Window::AddListener(WindowListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void Window::RemoveListener(WindowListener& listener) { std::erase(listeners_, &listener); }

// Both backends start their frame before ImGui::NewFrame, which uses the display size and input
// they supply. Listeners may issue ImGui calls only between NewFrame and Render. Nothing is
// cleared here, so the scene must be drawn first.
void Window::DrawUi() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    for (WindowListener* l : listeners_) l->OnDrawUi();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Call it after DrawUi, or the UI misses the frame being shown.
void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
