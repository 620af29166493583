/*
 * Checks the text form of recorded input, one JSON object per frame and line, from both ends.
 * Hand-written lines go through InputReplay to test its error messages, frame times and line
 * limit. The last test closes the circle: a scripted source drives one engine while InputRecorder
 * writes what it sees, the text is parsed, and its script drives a second engine under a second
 * recorder. The two recordings must be the same text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "app/InputRecorder.h"
#include "app/InputReplay.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

namespace {

// Parses from memory; "run.jsonl" is just the name that the error messages put before the line
// number.
bool Parse(const std::string& text, InputReplay& out, std::string& error) {
    std::istringstream in(text);
    return InputReplay::Parse(in, "run.jsonl", out, error);
}

// Has no line ending, so each test can add its own or pad the line to a given length.
constexpr const char* kGoodLine1 = R"({"frame":1,"time":0.02,"stick":[0,0]})";

TEST(InputReplayTest, BadLinesAreRefusedWithTheLineAndTheField) {
    struct Case {
        std::string text;
        const char* error;
    };
    const std::string one = std::string(kGoodLine1) + "\n";
    // Frames count up from 1 without gaps, and each time must be later than the one before, with 0
    // as the start: time 0 fails in frame 1, and 0.01 fails after 0.02. The value 1e300 is a valid
    // double but far beyond a float. The line with "stik" lacks "stick" as well, so it also
    // settles that the unknown field is reported first.
    const Case cases[] = {
        {"nonsense\n", "run.jsonl:1: not a JSON object"},
        {"[1,2]\n", "run.jsonl:1: not a JSON object"},
        {"\n", "run.jsonl:1: not a JSON object"},
        {R"({"time":0.02,"stick":[0,0]})", "run.jsonl:1: field 'frame': missing"},
        {R"({"frame":2,"time":0.02,"stick":[0,0]})", "run.jsonl:1: field 'frame': must be 1"},
        {R"({"frame":1.5,"time":0.02,"stick":[0,0]})", "run.jsonl:1: field 'frame': must be 1"},
        {one + R"({"frame":3,"time":0.04,"stick":[0,0]})", "run.jsonl:2: field 'frame': must be 2"},
        {R"({"frame":1,"stick":[0,0]})", "run.jsonl:1: field 'time': missing"},
        {R"({"frame":1,"time":"soon","stick":[0,0]})", "run.jsonl:1: field 'time': must be a number"},
        {R"({"frame":1,"time":0,"stick":[0,0]})", "run.jsonl:1: field 'time': must be later"},
        {one + R"({"frame":2,"time":0.01,"stick":[0,0]})", "run.jsonl:2: field 'time': must be later"},
        {R"({"frame":1,"time":1e300,"stick":[0,0]})", "run.jsonl:1: field 'time': makes the frame endlessly long"},
        {R"({"frame":1,"time":0.02,"stick":[0,0],"tap":[1e300,0]})", "run.jsonl:1: field 'tap': must be [x, y]"},
        {R"({"frame":1,"time":0.02})", "run.jsonl:1: field 'stick': missing"},
        {R"({"frame":1,"time":0.02,"stick":[0]})", "run.jsonl:1: field 'stick': must be [horizontal, vertical]"},
        {R"({"frame":1,"time":0.02,"stick":[0,1.5]})", "run.jsonl:1: field 'stick': must be [horizontal, vertical]"},
        {R"({"frame":1,"time":0.02,"stick":["a",0]})", "run.jsonl:1: field 'stick'"},
        {R"({"frame":1,"time":0.02,"stick":[0,0],"tap":[1]})", "run.jsonl:1: field 'tap': must be [x, y]"},
        {R"({"frame":1,"time":0.02,"stick":[0,0],"click":""})", "run.jsonl:1: field 'click': must be a widget name"},
        {R"({"frame":1,"time":0.02,"stick":[0,0],"click":3})", "run.jsonl:1: field 'click'"},
        {R"({"frame":1,"time":0.02,"stik":[0,0]})", "run.jsonl:1: field 'stik': unknown field"},
        {R"({"frame":1,"time":0.02,"stick":[0,0],"down":[1,2],"up":[1,2]})", "run.jsonl:1: at most one of tap, down and up"},
        {R"({"frame":1,"time":0.02,"stick":[0,0],"up":"now"})", "run.jsonl:1: field 'up': must be [x, y]"},
        {R"({"frame":1,"time":0.02,"stick":[0,0],"submit":"held"})", "run.jsonl:1: field 'submit': must be"},
    };
    for (const Case& c : cases) {
        InputReplay replay;
        std::string error;
        EXPECT_FALSE(Parse(c.text, replay, error)) << c.text;
        // rfind from position 0 tests for a prefix, so an expected text may stop early, as "field
        // 'stick'" does.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n  got: " << error;
    }
}

TEST(InputReplayTest, AMissingFileIsRefused) {
    InputReplay replay;
    std::string error;
    EXPECT_FALSE(InputReplay::Load("/nonexistent/run.jsonl", replay, error));
    EXPECT_EQ(error, "cannot read the input file /nonexistent/run.jsonl");
}

TEST(InputReplayTest, FrameTimesComeFromTheRecordedTimes) {
    InputReplay replay;
    std::string error;
    // The first line ends in CR LF and the second in LF alone; both must be read. The stick values
    // 1 and -1 are the ends of the accepted range.
    ASSERT_TRUE(Parse(std::string(kGoodLine1) + "\r\n" + R"({"frame":2,"time":0.05,"stick":[1,-1],"tap":[3,4]})" + "\n",
                      replay, error))
        << error;
    ASSERT_EQ(replay.frameTimes.size(), 2u);
    // A frame lasts from the previous line's time to its own: 0.02 - 0 for the first, 0.05 - 0.02
    // = 0.03 for the second.
    EXPECT_FLOAT_EQ(replay.frameTimes[0], 0.02f);
    EXPECT_FLOAT_EQ(replay.frameTimes[1], 0.03f);
    // Nothing to replay is refused: a replay that plays nothing is no replay.
    InputReplay empty;
    EXPECT_FALSE(Parse("", empty, error));
    EXPECT_EQ(error, "run.jsonl: empty: there is no frame to replay");
    // A line of exactly the limit is read; one byte more is refused without reading on.
    const std::string padded = std::string(kGoodLine1) + std::string(InputReplay::kMaxLineBytes - std::strlen(kGoodLine1), ' ');
    InputReplay longest;
    EXPECT_TRUE(Parse(padded + "\n", longest, error)) << error;
    EXPECT_FALSE(Parse(padded + " \n", longest, error));
    EXPECT_EQ(error, "run.jsonl:1: longer than 64 KiB; a frame's line is far shorter");
}

// What the recorder writes, played back, sets the same controls in the same frames.
TEST(InputReplayTest, RecordedInputPlaysBackFrameForFrame) {
    std::ostringstream recorded, replayed;
    // Chooses its input by the frame number. The sine gives the stick another value in each frame,
    // so a playback shifted by one frame would not go unnoticed.
    auto drive = [](engine::InputSystem& input) {
        const auto frame = engine::Time::frameCount;
        input.Find("Joystick").SetAxes(std::sin(static_cast<float>(frame)), 0.7f);  // rim values too
        if (frame == 3) input.Click("BtnPlay");
        // A press and release in the same frame are recorded as one "tap", unlike the "down" and
        // "up" of a press held across frames. 10.5 and 20.25 are exact in binary, so they can be
        // looked up as text below.
        if (frame == 4) {
            input.pointer().Press({10.5f, 20.25f});
            input.pointer().Release({10.5f, 20.25f});
        }
        // A press held down over two frames.
        if (frame == 5) input.pointer().Press({30.0f, 40.0f});
        if (frame == 7) input.pointer().Release({31.0f, 42.0f});
        // Space held over two frames, then tapped within one.
        if (frame == 2) input.PressSubmit();
        // Ends the press begun in frame 2, in the same frame as the pointer's tap, so one line has
        // to carry both.
        if (frame == 4) input.ReleaseSubmit();
        if (frame == 6) {
            input.PressSubmit();
            input.ReleaseSubmit();
        }
    };
    {
        // The block ends this engine before the second one is built, so the playback counts its
        // frames from the start again.
        engine::Engine engine;
        engine::InputSystem& input = engine::InputSystem::Get();
        InputRecorder recorder(recorded);
        input.SetObserver(&recorder);
        struct Driver : engine::InputSource {
            // Keeps a reference to the lambda, which is declared outside the block and so outlives
            // it.
            decltype(drive)& f;
            explicit Driver(decltype(drive)& d) : f(d) {}
            void Feed(engine::InputSystem& in) override { f(in); }
        } driver(drive);
        input.SetSource(&driver);
        // Eight steps reach past the last scripted event, the release in frame 7.
        for (int i = 0; i < 8; ++i) engine.Step(1.0f / 60.0f);
        // The driver and recorder are locals declared after the engine and are destroyed before
        // it, so the input system must let go of both first.
        input.SetSource(nullptr);
        input.SetObserver(nullptr);
    }
    InputReplay replay;
    std::string error;
    std::istringstream in(recorded.str());
    ASSERT_TRUE(InputReplay::Parse(in, "recorded", replay, error)) << error;
    {
        engine::Engine engine;
        engine::InputSystem& input = engine::InputSystem::Get();
        InputRecorder recorder(replayed);
        input.SetObserver(&recorder);
        // Only the script is moved out; frameTimes is a separate member and still drives the loop
        // below. No source is set this time, so the input comes from the script.
        input.Play(std::move(replay.script));
        // One step per recorded line, each with its recorded length, so that the times written by
        // the second recorder match too.
        for (float dt : replay.frameTimes) engine.Step(dt);
        input.SetObserver(nullptr);
    }
    EXPECT_EQ(replayed.str(), recorded.str());
    // Equal texts would also result if both recordings lacked the same event, so each kind is
    // looked for by itself.
    EXPECT_NE(recorded.str().find(R"("click":"BtnPlay")"), std::string::npos) << recorded.str();
    EXPECT_NE(recorded.str().find(R"("tap":[10.5,20.25])"), std::string::npos) << recorded.str();
    EXPECT_NE(recorded.str().find(R"("down":[30.0,40.0])"), std::string::npos) << recorded.str();
    EXPECT_NE(recorded.str().find(R"("up":[31.0,42.0])"), std::string::npos) << recorded.str();
    for (const char* submit : {R"("submit":"down")", R"("submit":"up")", R"("submit":"tap")"})
        EXPECT_NE(recorded.str().find(submit), std::string::npos) << submit;
}

}  // namespace
