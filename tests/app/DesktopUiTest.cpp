// The desktop's UI pass in a real window: widgets painted over the world, SDL's mouse events
// reaching the sticks (never through a widget), and the held stick's knob drawn.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/DesktopUi.h"
#include "engine/render/DrawList.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Image.h"
#include "engine/window/Window.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/XvfbDisplay.h"

namespace {

// Paints one red button over an empty world in a real window on a virtual X server, then compares
// the pixels read back with the state of the stick.
class DesktopUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& display = testing_support::XvfbDisplay::Shared();
        if (!display.ok()) GTEST_SKIP() << "no X server for the window tests: " << display.why();
        // Must come before the window is opened, since that is when the display is connected to.
        display.UseInThisProcess();
        std::string error;
        window = engine::Window::Open(engine::WindowSettings{}, error);
        ASSERT_NE(window, nullptr) << error;
        backend = engine::GlRenderBackend::Create(error);
        ASSERT_NE(backend, nullptr) << error;
        backend->SetScreenSize(window->drawableWidth(), window->drawableHeight());
        // The place is counted from the middle of the 1280 x 720 screen: 640 + 300 puts the centre
        // at (940, 360), and the button covers x 840 to 1040 and y 300 to 420.
        auto& button = scene.Box("Button", nullptr, engine::Vec2(300, 0), engine::Vec2(200, 120));
        button.gameObject().AddComponent<engine::Image>().color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        ui = std::make_unique<DesktopUi>(engine::InputSystem::Get(), scene.ui(), *backend);
        window->AddListener(*ui);
        // The X server's own pointer enters the new window once: let that pass first.
        for (int i = 0; i < 5; ++i) {
            SDL_Delay(20);
            // These frames also fill pixels, which the first test reads before making a frame of
            // its own.
            Frame();
        }
        ASSERT_FALSE(ui->devices().stick().active());
    }
    // Runs after a skip too, when window and ui are still null. The listener is removed before ui
    // is freed, and the backend goes while the window's GL context still exists.
    void TearDown() override {
        if (window && ui) window->RemoveListener(*ui);
        ui.reset();
        backend.reset();
        window.reset();
    }

    void Push(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, and its button and motion forms keep windowID in the same place,
        // so this serves moves as well.
        e.button.windowID = SDL_GetWindowID(window->sdlWindow());
        e.button.button = SDL_BUTTON_LEFT;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // One desktop frame as the runner makes it, read back.
    void Frame() {
        window->PollEvents();
        ui->Feed();
        scene.Frame();
        // An empty world: apart from the background, what shows up in the pixels was painted by
        // the UI.
        const engine::DrawList nothing;
        backend->BeginFrame();
        backend->Draw(nothing);
        backend->EndFrame();
        window->DrawUi();
        // Read after the UI is drawn, so that widgets are included, and before Present(), as a
        // buffer swap may leave the back buffer undefined.
        ASSERT_TRUE(backend->ReadScreen(pixels, width, height));
        window->Present();
    }
    const std::uint8_t* At(int x, int y) const {
        // Four bytes a pixel, rows from the top as in mouse coordinates. At width 1280, (360, 500)
        // starts at byte (500 * 1280 + 360) * 4 = 2561440. Nothing checks the range.
        return &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    }
    bool Whitish(int x, int y) const {
        const std::uint8_t* c = At(x, y);
        // All three channels must be bright, so the red button does not count as white.
        return c[0] > 150 && c[1] > 150 && c[2] > 150;
    }
    engine::Vec2 Joystick() { return engine::InputSystem::Get().Find("Joystick").Direction(); }

    UiTestScene scene;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderBackend> backend;
    std::unique_ptr<DesktopUi> ui;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_F(DesktopUiTest, WidgetsArePaintedAndADragBesideThemShowsTheKnobAndSteers) {
    ASSERT_EQ(width, 1280);
    const std::uint8_t* button = At(940, 360);
    EXPECT_GT(button[0], 200);
    EXPECT_LT(button[1], 40);
    // The spot is dark before the drag, so white there later can only come from the knob.
    EXPECT_FALSE(Whitish(360, 500));

    Push(SDL_MOUSEBUTTONDOWN, 300, 500);
    Push(SDL_MOUSEMOTION, 360, 500);
    Frame();
    EXPECT_TRUE(ui->devices().stick().active());
    EXPECT_GT(Joystick().x, 0.5f);
    EXPECT_TRUE(Whitish(360, 500)) << "no knob under the pointer: " << int(At(360, 500)[0]) << "," << int(At(360, 500)[1]);

    Push(SDL_MOUSEBUTTONUP, 360, 500);
    Frame();
    EXPECT_FALSE(ui->devices().stick().active());
    EXPECT_FALSE(Whitish(360, 500));
    EXPECT_EQ(Joystick(), engine::Vec2(0.0f));
}

TEST_F(DesktopUiTest, APressOnAWidgetShowsNoKnob) {
    Push(SDL_MOUSEBUTTONDOWN, 940, 360);
    // Still on the button, whose right edge is at x 1040.
    Push(SDL_MOUSEMOTION, 1000, 360);
    Frame();
    EXPECT_FALSE(ui->devices().stick().active());
    EXPECT_FALSE(Whitish(1000, 360));
    EXPECT_EQ(Joystick(), engine::Vec2(0.0f));
}

}  // namespace
