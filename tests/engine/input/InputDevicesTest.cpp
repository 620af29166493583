// The desktop's devices turned into the engine's controls, with no device named.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

// Press and drag are screen positions with y growing downward, so a drag to a smaller y is
// expected as a positive stick y.
struct StickCase {
    const char* what;
    Vec2 press, drag;
    Vec2 expected;  // x right, y up
};

TEST(FloatingStickTest, TheKnobsOffsetFromWhereThePressLandedIsTheDirection) {
    // With a radius of 80, a drag of 40 to the right gives 40 / 80 = 0.5, and a drag of 300 down
    // is held at length 1.
    const StickCase cases[] = {
        {"right half way", {100, 100}, {140, 100}, {0.5f, 0.0f}},
        {"screen up is stick up", {100, 100}, {100, 20}, {0.0f, 1.0f}},
        {"beyond the rim stays on it", {100, 100}, {100, 400}, {0.0f, -1.0f}},
        {"diagonal", {0, 0}, {40, -40}, {0.5f, 0.5f}},
    };
    for (const StickCase& c : cases) {
        FloatingStick stick(80.0f);
        stick.Begin(c.press);
        stick.MoveTo(c.drag);
        EXPECT_NEAR(stick.Direction().x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(stick.Direction().y, c.expected.y, 1e-5f) << c.what;
    }
}

TEST(FloatingStickTest, PulledBeyondItsRimTheBaseFollowsSoTurningBackAnswersAtOnce) {
    FloatingStick stick(80.0f);
    stick.Begin(Vec2(100, 100));
    stick.MoveTo(Vec2(400, 100));
    // The pull is 300 long, 220 more than the radius of 80, so the base moves from 100 to 320.
    // Going back to 320 then lands right on the base and reads zero.
    EXPECT_EQ(stick.origin(), Vec2(320, 100));
    stick.MoveTo(Vec2(320, 100));
    EXPECT_EQ(stick.Direction(), Vec2(0.0f));
    stick.End();
    EXPECT_FALSE(stick.active());
    EXPECT_EQ(stick.Direction(), Vec2(0.0f));
}

class InputDevicesTest : public ::testing::Test {
protected:
    // Feed hands over what the devices have gathered and BeginFrame then makes it the frame's
    // input, so tests move the devices first and read the controls after this call.
    void Frame() {
        devices.Feed();
        input.BeginFrame();
    }
    Vec2 Joystick() { return input.Find("Joystick").Direction(); }

    // The order of these members matters: devices is built from the reference input, which must be
    // bound before it.
    Engine engine;
    InputSystem& input = InputSystem::Get();
    InputDevices devices{input};
};

TEST_F(InputDevicesTest, AMouseDragSteersBothSticksAndIsTheTapPointer) {
    devices.stick().SetRadius(100.0f);
    devices.PointerDown(InputDevices::kMouse, Vec2(500, 500));
    devices.PointerMove(InputDevices::kMouse, Vec2(550, 500));
    Frame();
    EXPECT_TRUE(input.pointer().pressedThisFrame());
    EXPECT_NEAR(Joystick().x, 0.5f, 1e-5f);
    EXPECT_NEAR(input.Find("Movement").Horizontal(), 0.5f, 1e-5f);
    devices.PointerUp(InputDevices::kMouse, Vec2(550, 500));
    Frame();
    EXPECT_TRUE(input.pointer().releasedThisFrame());
    EXPECT_EQ(Joystick(), Vec2(0.0f));
}

TEST_F(InputDevicesTest, APressOnAWidgetTapsButNeverSteers) {
    // The callback claims presses with y above 600. The press at 650 still reaches the pointer,
    // but the drag of 60 that follows must not turn into steering.
    devices.SetPointerCapture([](const Vec2& at) { return at.y > 600.0f; });
    devices.PointerDown(InputDevices::kMouse, Vec2(640, 650));
    devices.PointerMove(InputDevices::kMouse, Vec2(700, 650));
    Frame();
    EXPECT_TRUE(input.pointer().pressedThisFrame());
    EXPECT_EQ(Joystick(), Vec2(0.0f));
}

TEST_F(InputDevicesTest, OnlyTheFirstFingerDownCounts) {
    devices.stick().SetRadius(100.0f);
    devices.PointerDown(7, Vec2(100, 100));
    devices.PointerDown(8, Vec2(900, 100));
    devices.PointerMove(8, Vec2(900, 0));
    // Finger 7 moves a full radius, which gives 1. Finger 8 came second, so its move must not bend
    // the direction and its release must not end the press.
    devices.PointerMove(7, Vec2(200, 100));
    devices.PointerUp(8, Vec2(900, 0));
    Frame();
    EXPECT_NEAR(Joystick().x, 1.0f, 1e-5f);
    EXPECT_TRUE(input.pointer().held());
}

TEST_F(InputDevicesTest, KeysSteerUnlessTheStickIsHeldAndTheControllerComesLast) {
    devices.SetKey(InputDevices::Key::Up, true);
    devices.SetKey(InputDevices::Key::Right, true);
    // The pad pushes left through the whole test, so each later reading shows which device wins
    // while it is there.
    devices.SetPadStick(Vec2(-1.0f, 0.0f));
    Frame();
    // Up and right together would be (1, 1), longer than the rim, so each axis comes down to about
    // 0.707.
    EXPECT_NEAR(Joystick().x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(Joystick().y, std::sqrt(0.5f), 1e-5f);
    devices.PointerDown(InputDevices::kMouse, Vec2(0, 0));
    devices.PointerMove(InputDevices::kMouse, Vec2(0, 200));
    Frame();
    // The Up key is still down here, so -1 proves that the held stick replaces the keys and is not
    // added to them.
    EXPECT_NEAR(Joystick().y, -1.0f, 1e-5f);
    devices.PointerUp(InputDevices::kMouse, Vec2(0, 200));
    devices.SetKey(InputDevices::Key::Up, false);
    devices.SetKey(InputDevices::Key::Right, false);
    Frame();
    EXPECT_NEAR(Joystick().x, -1.0f, 1e-5f);
}

TEST_F(InputDevicesTest, TheControllersDeadZoneReadsAsCentredAndTheRestIsRescaled) {
    devices.SetPadStick(Vec2(0.15f, 0.0f));
    Frame();
    EXPECT_EQ(Joystick(), Vec2(0.0f));
    // 0.6 becoming 0.5 fits a dead zone of 0.2 stretched over what is left: (0.6 - 0.2) / 0.8.
    devices.SetPadStick(Vec2(0.6f, 0.0f));
    Frame();
    EXPECT_NEAR(Joystick().x, 0.5f, 1e-5f);
}

TEST_F(InputDevicesTest, UntouchedDevicesLeaveTheSticksToAScriptedPlayer) {
    Frame();
    input.Find("Joystick").SetAxes(0.0f, 1.0f);  // what an autoplayer sets
    // Feeding idle devices must not write a zero over the axes set from outside. Only a device in
    // use, like the key below, takes the stick over.
    Frame();
    EXPECT_EQ(Joystick(), Vec2(0.0f, 1.0f));
    devices.SetKey(InputDevices::Key::Left, true);
    Frame();
    EXPECT_EQ(Joystick(), Vec2(-1.0f, 0.0f));
}

TEST_F(InputDevicesTest, SubmitAndBackLastOneFrame) {
    devices.Submit();
    devices.Back();
    Frame();
    EXPECT_TRUE(input.submitThisFrame());
    EXPECT_TRUE(input.backThisFrame());
    Frame();
    EXPECT_FALSE(input.submitThisFrame());
    EXPECT_FALSE(input.backThisFrame());
}

}  // namespace
