// SDL's events, pushed through SDL's own queue, reach the engine's controls.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/input/sdl/SdlInputDevices.h"

using namespace engine;

namespace {

// The members are built in declaration order, before SetUp and so before SDL_Init: devices needs
// input, and sdl needs devices. Tests push raw SDL events with Key or Finger, call Frame to carry
// them through, then read the result from input.
class SdlInputDevicesTest : public ::testing::Test {
protected:
    // When SDL cannot start, the test is skipped with up still false, which keeps TearDown from
    // calling SDL_Quit.
    void SetUp() override {
        if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
        up = true;
    }
    void TearDown() override {
        // Dropped here by hand because the members are destroyed only after TearDown, when SDL has
        // already been shut down.
        sdl.reset();
        if (up) SDL_Quit();
    }
    // The order matters: SDL's queue is emptied into sdl first, then devices passes the gathered
    // state on, and BeginFrame comes last so that the "this frame" flags reflect these events.
    void Frame() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) sdl->HandleEvent(e);
        devices.Feed();
        input.BeginFrame();
    }
    static void Key(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    // SDL gives touch positions as fractions of the window, 0 to 1. The fixed finger id makes
    // down, motion and up belong to one touch.
    static void Finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 3;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }

    bool up = false;
    Engine engine;
    InputSystem& input = InputSystem::Get();
    InputDevices devices{input};
    std::unique_ptr<SdlInputDevices> sdl = std::make_unique<SdlInputDevices>(devices);
};

TEST_F(SdlInputDevicesTest, WasdAndArrowsSteer) {
    Key(SDL_KEYDOWN, SDLK_d);
    Key(SDL_KEYDOWN, SDLK_UP);
    Frame();
    EXPECT_GT(input.Find("Joystick").Horizontal(), 0.5f);
    EXPECT_GT(input.Find("Joystick").Vertical(), 0.5f);
    // D is let go in the same frame that A goes down, so exactly -1 shows that nothing of the old
    // direction is left.
    Key(SDL_KEYUP, SDLK_d);
    Key(SDL_KEYUP, SDLK_UP);
    Key(SDL_KEYDOWN, SDLK_a);
    Frame();
    EXPECT_FLOAT_EQ(input.Find("Movement").Horizontal(), -1.0f);
}

TEST_F(SdlInputDevicesTest, SpaceAndEnterSubmitEscIsBackAltEnterIsLeftToTheWindow) {
    Key(SDL_KEYDOWN, SDLK_SPACE);
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    Frame();
    EXPECT_TRUE(input.submitThisFrame());
    EXPECT_TRUE(input.backThisFrame());
    // Held: the submit key's release comes when it is let go.
    Frame();
    EXPECT_FALSE(input.submitReleasedThisFrame());
    Key(SDL_KEYUP, SDLK_SPACE);
    Frame();
    EXPECT_TRUE(input.submitReleasedThisFrame());
    EXPECT_FALSE(input.submitThisFrame());
    Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    Frame();
    EXPECT_FALSE(input.submitThisFrame());
    Key(SDL_KEYDOWN, SDLK_RETURN);
    Frame();
    EXPECT_TRUE(input.submitThisFrame());
}

TEST_F(SdlInputDevicesTest, AFingerIsThePointerAndTheStickInWindowPixels) {
    sdl->SetWindowSize(Vec2(1000.0f, 500.0f));
    devices.stick().SetRadius(100.0f);
    Finger(SDL_FINGERDOWN, 0.5f, 0.5f);
    // Across 1000 pixels the finger goes from x = 500 to 550, with y = 0.5 * 500 = 250. Those 50
    // pixels are half the stick's radius of 100, hence 0.5 below.
    Finger(SDL_FINGERMOTION, 0.55f, 0.5f);
    Frame();
    EXPECT_TRUE(input.pointer().pressedThisFrame());
    EXPECT_EQ(input.pointer().position(), Vec2(550.0f, 250.0f));
    EXPECT_NEAR(input.Find("Joystick").Horizontal(), 0.5f, 1e-4f);
    Finger(SDL_FINGERUP, 0.55f, 0.5f);
    Frame();
    EXPECT_EQ(input.Find("Joystick").Direction(), Vec2(0.0f));
}

TEST_F(SdlInputDevicesTest, AControllerPluggedInSteersAndUnpluggedLetsGo) {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) GTEST_SKIP() << "no virtual controllers: " << SDL_GetError();
    // This frame delivers SDL's device-added event, which must come through before the controller
    // is counted.
    Frame();
    ASSERT_EQ(sdl->controllerCount(), 1u);
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    // Virtual axis and button values become events only when SDL updates its joysticks.
    SDL_JoystickUpdate();
    Frame();
    EXPECT_GT(input.Find("Joystick").Horizontal(), 0.9f);
    EXPECT_TRUE(input.submitThisFrame());
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    Frame();
    EXPECT_EQ(sdl->controllerCount(), 0u);
    EXPECT_EQ(input.Find("Joystick").Direction(), Vec2(0.0f));
}

}  // namespace
