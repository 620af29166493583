/*
 * Steps a real engine frame by frame and checks what input a component sees from its Update.
 * Sticks and the pointer are driven directly, by a script, or by a source that feeds at frame
 * start; a Reader component records one sample per frame, and the tests compare those samples with
 * the frame each change should land in. Frames count from 1 while samples count from 0, so frame n
 * is samples[n - 1]. Other cases check single sticks without stepping: name lookup, disabling,
 * holding and limiting axes to the unit disc.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputObserver.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

// Frame n therefore falls at n/60 s, which is how the timed script steps below are matched to
// frame numbers.
constexpr float kFrame = 1.0f / 60.0f;

// Reads the stick and the pointer from Update, as game code does, once per frame.
class Reader : public Component {
public:
    struct Sample {
        std::int64_t frame;
        Vec2 stick;
        // pressed and released last for the one frame they happen in; held is the state the
        // pointer is left in, so a tap within one frame gives pressed and released without held.
        bool pressed, held, released;
        Vec2 position;
    };
    std::vector<Sample> samples;

private:
    void Update() override {
        InputSystem& input = InputSystem::Get();
        const Pointer& p = input.pointer();
        // Find makes the stick when it is missing, so tests that never touch "Movement" still
        // record a zero stick here.
        samples.push_back({Time::frameCount, input.Find("Movement").Direction(), p.pressedThisFrame(), p.held(),
                           p.releasedThisFrame(), p.position()});
    }
};

// Gives each test its own engine with one scene and one Reader in it. Nothing is sampled until Run
// steps the engine.
class InputTest : public ::testing::Test {
protected:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    // Must stay the first member: members are initialised in the order declared, and scene and
    // reader are made through it.
    Engine engine;
    InputSystem& input = InputSystem::Get();
    Scene& scene = engine.scenes().CreateScene("test");
    Reader& reader = scene.CreateObject("reader").AddComponent<Reader>();
};

TEST_F(InputTest, FindByNameMakesEachStickOnce) {
    EXPECT_EQ(input.FindExisting("Joystick"), nullptr);
    VirtualJoystick& steering = input.Find("Joystick");
    VirtualJoystick& movement = input.Find("Movement");
    EXPECT_EQ(&input.Find("Joystick"), &steering);
    EXPECT_NE(&steering, &movement);
    EXPECT_EQ(input.FindExisting("Joystick"), &steering);
    EXPECT_EQ(input.FindExisting("joystick"), nullptr);  // names are exact
    EXPECT_EQ(steering.name(), "Joystick");
    // Callers keep references to sticks, so adding many more must not move the ones already handed
    // out.
    for (int i = 0; i < 50; ++i) input.Find("extra" + std::to_string(i));
    EXPECT_EQ(&input.Find("Joystick"), &steering);  // still the same object after many more
}

TEST_F(InputTest, DisabledStickReadsZeroAndKeepsItsValueForLater) {
    VirtualJoystick& stick = input.Find("Joystick");
    EXPECT_TRUE(stick.enabled());
    // Length 1 exactly on paper (0.36 + 0.64), so the limit to the unit disc leaves the values
    // alone and they can be compared exactly below.
    stick.SetAxes(0.6f, -0.8f);
    stick.Disable();
    EXPECT_EQ(stick.Horizontal(), 0.0f);
    EXPECT_EQ(stick.Vertical(), 0.0f);
    EXPECT_EQ(stick.Direction(), Vec2(0.0f));
    stick.Enable();
    EXPECT_EQ(stick.Direction(), Vec2(0.6f, -0.8f));
    stick.Release();
    EXPECT_EQ(stick.Direction(), Vec2(0.0f));
}

// Held input (a full-screen ad over the game): every stick reads 0, one made meanwhile too,
// whatever its enabled flag; clicks and submit reach nobody; afterwards all reads as set.
TEST_F(InputTest, HeldInputReadsNothingAndComesBackAsItWas) {
    VirtualJoystick& stick = input.Find("Joystick");
    stick.SetAxes(0.6f, 0.8f);
    std::vector<std::string> clicked;
    input.SetClickHandler([&](std::string_view widget) { clicked.emplace_back(widget); });
    input.SetHeld(true);
    EXPECT_EQ(stick.Direction(), Vec2(0.0f));
    VirtualJoystick& later = input.Find("Later");
    later.SetAxes(1.0f, 0.0f);
    EXPECT_EQ(later.Horizontal(), 0.0f);
    input.Click("BtnPlay");
    input.PressSubmit();
    // Clicks are handed out as frames run, not inside Click itself, so a frame has to pass while
    // input is held before an empty list proves anything.
    Run(1);
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(input.submitThisFrame());
    input.SetHeld(false);
    EXPECT_EQ(stick.Direction(), Vec2(0.6f, 0.8f));
    EXPECT_EQ(later.Horizontal(), 1.0f);
    // The handler refers to the local list, so it is dropped before that list goes away.
    input.SetClickHandler(nullptr);
}

// Raw axes given to the stick, and the axes it should then hold.
struct AxesCase {
    float h, v;
    float expectedH, expectedV;
};

// Joins the engine fixture with gtest parameters, so both tests written against it run once for
// every case in the list below.
class AxesTest : public InputTest, public ::testing::WithParamInterface<AxesCase> {};

TEST_P(AxesTest, AxesStayWithinTheUnitDisc) {
    const AxesCase c = GetParam();
    VirtualJoystick& stick = input.Find("Joystick");
    stick.SetAxes(c.h, c.v);
    EXPECT_NEAR(stick.Horizontal(), c.expectedH, 1e-6f);
    EXPECT_NEAR(stick.Vertical(), c.expectedV, 1e-6f);
    EXPECT_LE(glm::length(stick.Direction()), 1.0f + 1e-6f);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
const float kDiagonal = std::sqrt(0.5f);

// Inside the disc values pass unchanged; outside, the direction is kept and the length cut to 1,
// as (-3, 4) of length 5 becomes (-0.6, 0.8). A NaN or infinite axis counts as 0 and the other
// axis is kept.
INSTANTIATE_TEST_SUITE_P(Input, AxesTest,
                         ::testing::Values(AxesCase{-0.3f, 0.4f, -0.3f, 0.4f}, AxesCase{1.0f, 0.0f, 1.0f, 0.0f},
                                           AxesCase{2.0f, 0.0f, 1.0f, 0.0f}, AxesCase{0.0f, -5.0f, 0.0f, -1.0f},
                                           AxesCase{1.0f, 1.0f, kDiagonal, kDiagonal},
                                           AxesCase{-3.0f, 4.0f, -0.6f, 0.8f}, AxesCase{kNaN, 0.5f, 0.0f, 0.5f},
                                           AxesCase{kInf, -0.2f, 0.0f, -0.2f}));

TEST_F(InputTest, ScriptedStepsApplyAtTheStartOfTheirFrame) {
    input.Play(InputScript()
                   .AtFrame(3)
                   .Joystick("Movement", 0.5f, 2.0f)
                   .AtTime(0.5)  // frame 30 at 1/60 s
                   .Joystick("Movement", 0.0f, 0.0f));
    // One frame past the last step at frame 30.
    Run(31);
    ASSERT_EQ(reader.samples.size(), 31u);
    EXPECT_EQ(reader.samples[1].stick, Vec2(0.0f));  // frame 2
    const Vec2 expected = glm::normalize(Vec2(0.5f, 2.0f));
    EXPECT_NEAR(reader.samples[2].stick.x, expected.x, 1e-6f);  // frame 3, seen by its own Update
    EXPECT_NEAR(reader.samples[2].stick.y, expected.y, 1e-6f);
    EXPECT_EQ(reader.samples[28].stick, reader.samples[2].stick);  // frame 29
    EXPECT_EQ(reader.samples[29].stick, Vec2(0.0f));               // frame 30
    EXPECT_TRUE(input.script()->finished());
}

TEST_F(InputTest, ScriptedPointerTapAndHold) {
    input.Play(InputScript()
                   .AtFrame(2)
                   .Tap({100, 200})
                   .AtFrame(4)
                   .PointerDown({10, 20})
                   .AtFrame(5)
                   .PointerMove({30, 40})
                   .AtFrame(7)
                   .PointerUp({50, 60}));
    // Frame 8 comes after the release, to show that released does not linger.
    Run(8);
    ASSERT_EQ(reader.samples.size(), 8u);
    // Turns a frame number, counted from 1, into an index; at(0) would be out of range.
    auto at = [&](int frame) { return reader.samples[frame - 1]; };
    EXPECT_FALSE(at(1).pressed);
    EXPECT_TRUE(at(2).pressed && at(2).released && !at(2).held);  // a tap inside one frame
    EXPECT_EQ(at(2).position, Vec2(100, 200));
    EXPECT_FALSE(at(3).pressed || at(3).released);
    EXPECT_TRUE(at(4).pressed && at(4).held);
    EXPECT_TRUE(!at(5).pressed && at(5).held);
    EXPECT_EQ(at(5).position, Vec2(30, 40));
    EXPECT_TRUE(at(6).held);
    EXPECT_TRUE(at(7).released && !at(7).held);
    EXPECT_EQ(at(7).position, Vec2(50, 60));
    EXPECT_FALSE(at(8).released);
}

TEST_F(InputTest, StepsWaitForTheOnesBeforeThem) {
    // A time step that is not yet due holds back a frame step that would be.
    input.Play(InputScript().AtTime(0.1).Joystick("Movement", 1.0f, 0.0f).AtFrame(1).Joystick("Movement", 0.0f, 1.0f));
    Run(5);
    EXPECT_EQ(reader.samples[4].stick, Vec2(0.0f));  // frame 5: 5/60 s < 0.1 s
    // Frame 6 reaches 6/60 = 0.1 s, which frees the timed step and the frame step queued behind
    // it; the later one overwrites (1, 0) with (0, 1).
    Run(1);
    EXPECT_EQ(reader.samples[5].stick, Vec2(0.0f, 1.0f));  // frame 6: both ran, in order
}

TEST_F(InputTest, SourceEventsBetweenFramesShowInTheNextFrame) {
    Pointer& pointer = input.pointer();
    pointer.Press({5, 5});
    pointer.Press({6, 6});  // no release in between: not a second tap
    Run(1);
    EXPECT_TRUE(reader.samples[0].pressed);
    EXPECT_EQ(reader.samples[0].position, Vec2(6, 6));
    // The pointer is still down from the first frame, so this is a real release, and the press
    // after it starts a second hold. All three flags are then true at once.
    pointer.Release({7, 7});
    pointer.Press({8, 8});
    Run(1);
    EXPECT_TRUE(reader.samples[1].pressed && reader.samples[1].released && reader.samples[1].held);
    input.Find("Movement").SetAxes(0.0f, -1.0f);
    input.Find("Movement").Disable();
    Run(1);
    EXPECT_EQ(reader.samples[2].stick, Vec2(0.0f));
}

TEST_P(AxesTest, SettingWhatAStickHoldsGivesTheSameAxes) {
    // A replay sets the recorded axes again; rim values must not creep.
    const AxesCase c = GetParam();
    VirtualJoystick& stick = input.Find("Joystick");
    stick.SetAxes(c.h, c.v);
    const Vec2 held = stick.axes();
    stick.SetDirection(held);
    // Compared exactly, not within a tolerance: scaling an already limited value such as the
    // diagonal once more could shift its last bits, and the drift would add up over repeated
    // replays.
    EXPECT_EQ(stick.axes(), held);
}

// Drives the controls at frame start, as a device or a scripted player does.
class CountingSource : public InputSource {
public:
    int fed = 0;
    void Feed(InputSystem& in) override {
        // Counted before use, so the first frame sets 0.1, the second 0.2. A different value each
        // frame exposes a reader that is one frame late.
        ++fed;
        in.Find("Movement").SetAxes(0.0f, static_cast<float>(fed) / 10.0f);
        if (fed == 2) {
            in.Click("first");
            in.Click("second");
            in.pointer().Press({1, 2});
            in.pointer().Release({1, 2});
        }
    }
};

// Keeps what each frame's input was once complete.
class FrameLog : public InputObserver {
public:
    struct Entry {
        std::int64_t frame;
        Vec2 stick;
        bool tapped;
        std::string click;
    };
    std::vector<Entry> entries;
    void OnFrameInput(const InputSystem& in) override {
        // Dereferenced without a check, so "Movement" must exist by now; in the test below the
        // source makes it through Find on the first frame.
        entries.push_back({Time::frameCount, in.FindExisting("Movement")->axes(),
                           in.pointer().pressedThisFrame() && in.pointer().releasedThisFrame(), in.clickedThisFrame()});
    }
};

TEST_F(InputTest, SourceFeedsEachFrameBeforeAnythingReadsAndTheObserverSeesTheResult) {
    CountingSource source;
    FrameLog log;
    std::vector<std::string> handled;
    input.SetSource(&source);
    input.SetObserver(&log);
    input.SetClickHandler([&](std::string_view widget) { handled.emplace_back(widget); });
    Run(4);
    // Both objects are locals of this test, so the input system lets go of them before they are
    // destroyed.
    input.SetSource(nullptr);
    input.SetObserver(nullptr);
    ASSERT_EQ(source.fed, 4);
    ASSERT_EQ(log.entries.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(log.entries[i].frame, static_cast<std::int64_t>(i + 1));
        // Update of the same frame reads what the source set at its start.
        EXPECT_EQ(reader.samples[i].stick, log.entries[i].stick);
        // Index 1 is frame 2, the one in which the source presses and releases.
        EXPECT_EQ(log.entries[i].tapped, i == 1);
    }
    // Two clicks in one frame: one a frame, in order.
    EXPECT_EQ(log.entries[0].click, "");
    EXPECT_EQ(log.entries[1].click, "first");
    EXPECT_EQ(log.entries[2].click, "second");
    EXPECT_EQ(log.entries[3].click, "");
    EXPECT_EQ(handled, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(reader.samples[1].pressed && reader.samples[1].released);
}

TEST_F(InputTest, ScriptedClickReachesTheHandlerInItsFrame) {
    std::vector<std::pair<std::int64_t, std::string>> handled;
    // Notes the frame number at the moment of the call, which is what ties the click to frame 3,
    // and copies the name because a string_view does not own its text.
    input.SetClickHandler([&](std::string_view widget) { handled.emplace_back(Time::frameCount, std::string(widget)); });
    input.Play(InputScript().AtFrame(3).Click("BtnPlay"));
    Run(5);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0], std::make_pair(std::int64_t{3}, std::string("BtnPlay")));
}

}  // namespace
