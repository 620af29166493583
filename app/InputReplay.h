#pragma once
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

// A recorded input file (--input), ready to play: JSON lines, one a frame, in frame order:
//   {"frame":1,"time":0.016666668,"stick":[0,0]}
//   {"frame":32,"time":0.53333336,"stick":[0,0],"click":"BtnPlay"}
//   {"frame":40,"time":0.6666667,"stick":[0.5,1],"tap":[640,360]}
// "frame" counts from 1; "time" is the seconds of unscaled time at that frame (it gives the
// frame's length); "stick" the steering stick's axes, each −1 … 1; "tap" a pointer tap in
// screen pixels (or "down" and "up", its press and release in frames of their own),
// "submit" Space or a controller's A ("tap", "down" or "up") and "click" a tap on the widget
// of that name, all optional.
class InputReplay {
public:
    // Longest line read: a recorded frame takes well under a hundred bytes.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;

    // The steps that set the stick, tap and click at each recorded frame; after the last
    // frame the stick is let go.
    engine::InputScript script;
    // Entry k: the length of frame k + 1, in seconds.
    std::vector<float> frameTimes;

    // Reads `in`; false with `error` = "<name>:<line>: field '<field>': <what is wrong>" (or
    // "<name>:<line>: <what is wrong>" when the line is no JSON object or longer than
    // kMaxLineBytes) at the first bad line, or "<name>: empty: ..." when there is no line.
    static bool Parse(std::istream& in, const std::string& name, InputReplay& out, std::string& error);
    // Parse on the file's contents; false also when it cannot be read.
    static bool Load(const std::filesystem::path& file, InputReplay& out, std::string& error);
};
