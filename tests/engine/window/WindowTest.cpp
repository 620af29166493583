/*
 * Runs a real SDL window on a virtual X display and checks its size, fullscreen switching, event
 * forwarding, UI pass and closing. Input is pushed into SDL's own queue and taken out by the
 * window's PollEvents, so it passes through the same handling as a user's. Results are read from
 * the window's state, from the settings it reports through its callback and from listeners that
 * record what reaches them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/window/Window.h"
#include "engine/window/WindowListener.h"
#include "tests/support/XvfbDisplay.h"

using namespace engine;

namespace {

// Keeps the types of the events forwarded to it and counts its UI passes.
struct Recorder final : WindowListener {
    std::vector<Uint32> events;
    int uiFrames = 0;
    void OnEvent(const SDL_Event& e) override { events.push_back(e.type); }
    void OnDrawUi() override { ++uiFrames; }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& display = testing_support::XvfbDisplay::Shared();
        // The skip returns from SetUp and the test body does not run, so a machine without an X
        // server never gets to the null window.
        if (!display.ok()) GTEST_SKIP() << "no X server for the window tests: " << display.why();
        // The display has to be chosen before the window is opened on it.
        display.UseInThisProcess();
        WindowSettings settings;
        settings.width = 640;
        settings.height = 400;
        std::string error;
        window = Window::Open(settings, error);
        ASSERT_NE(window, nullptr) << error;
        window->onSettingsChanged = [this](const WindowSettings& s) { saved.push_back(s); };
    }

    // Sends a real key press through SDL's queue and lets the window handle it.
    void Press(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        // SDL copies the event into its queue, so a local is enough. The window id ties the key to
        // the window under test.
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(window->sdlWindow());
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        window->PollEvents();
    }
    // Fullscreen changes arrive from the X server a little later.
    void Settle() {
        // Waits at least 20 × 20 = 400 ms, polling in every round so that late X events are
        // handled as they come in.
        for (int i = 0; i < 20; ++i) {
            SDL_Delay(20);
            window->PollEvents();
        }
    }

    std::unique_ptr<Window> window;
    std::vector<WindowSettings> saved;
};

TEST_F(WindowTest, OpensAtTheAskedSizeWithAContext) {
    EXPECT_EQ(window->drawableWidth(), 640);
    EXPECT_EQ(window->drawableHeight(), 400);
    EXPECT_FALSE(window->isFullscreen());
    EXPECT_FALSE(window->closeRequested());
}

TEST_F(WindowTest, AltEnterAndF11ToggleFullscreenAndTheChangeIsReported) {
    Press(SDLK_RETURN, KMOD_LALT);
    Settle();
    EXPECT_TRUE(window->isFullscreen());
    EXPECT_TRUE(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_EQ(window->drawableWidth(), 1280);  // the whole screen
    EXPECT_EQ(window->drawableHeight(), 720);
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(saved.back().fullscreen);
    // The windowed size is kept for coming back.
    EXPECT_EQ(saved.back().width, 640);
    EXPECT_EQ(saved.back().height, 400);

    // The other shortcut switches back, which shows that both work on the same state.
    Press(SDLK_F11);
    Settle();
    EXPECT_FALSE(window->isFullscreen());
    EXPECT_FALSE(saved.back().fullscreen);
    EXPECT_EQ(window->drawableWidth(), 640);
}

TEST_F(WindowTest, EnterWithoutAltIsTheGamesAndTheToggleIsNot) {
    Recorder recorder;
    window->AddListener(recorder);
    Press(SDLK_RETURN);
    EXPECT_FALSE(window->isFullscreen());
    // A plain Enter is passed on to the listener. F11 is consumed by the window, so the count
    // below must still be 1.
    EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), Uint32(SDL_KEYDOWN)), 1);
    Press(SDLK_F11);
    EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), Uint32(SDL_KEYDOWN)), 1);
    // The recorder is a local and dies before the fixture's window, so it must not stay
    // registered.
    window->RemoveListener(recorder);
}

TEST_F(WindowTest, TheUiPassCallsEveryListener) {
    Recorder a, b;
    window->AddListener(a);
    window->AddListener(b);
    window->AddListener(a);  // once only
    window->DrawUi();
    window->Present();
    EXPECT_EQ(a.uiFrames, 1);
    EXPECT_EQ(b.uiFrames, 1);
    window->RemoveListener(a);
    window->RemoveListener(b);
}

TEST_F(WindowTest, AQuitEventAsksToClose) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // The return value tells a main loop to stop, and closeRequested keeps the same answer for
    // later.
    EXPECT_FALSE(window->PollEvents());
    EXPECT_TRUE(window->closeRequested());
}

}  // namespace
