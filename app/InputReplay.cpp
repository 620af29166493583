/*
 * Turns recorded JSON lines into an input script plus a list of frame lengths. Load opens the file
 * and passes the stream to Parse, which takes length-limited lines from ReadLine, checks their
 * members and adds steps to the script as it goes. Frame numbers must run 1, 2, 3 without a gap,
 * which keeps entry k of frameTimes in step with script frame k + 1. The first bad line ends the
 * reading and leaves `out` partly filled, so its contents count only when the result is true.
 */
#include "app/InputReplay.h"

#include <cfloat>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/InputRecorder.h"
#include "engine/content/JsonReader.h"

namespace {

using Json = nlohmann::json;

// The type test comes first because get<double>() throws on a value that is not a number.
bool IsNumber(const Json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

// A pair of finite numbers, each within [low, high].
bool ReadPair(const Json& value, double low, double high, double& a, double& b) {
    // The size is checked before the elements are touched, since indexing a const array past its
    // end is undefined.
    if (!value.is_array() || value.size() != 2 || !IsNumber(value[0]) || !IsNumber(value[1])) return false;
    a = value[0].get<double>();
    b = value[1].get<double>();
    // By now a and b are already written, so a caller must not use them after a false result.
    return a >= low && a <= high && b >= low && b <= high;
}

// Line also covers a last line that lacks its '\n'; End means that no bytes were left at all.
enum class LineRead { Line, End, TooLong };

// The next line of `in` (without its '\n') when it is at most `limit` bytes long; a longer one
// is not read beyond the limit, so an endless line (/dev/zero) costs no more than that.
LineRead ReadLine(std::istream& in, std::string& line, std::size_t limit) {
    line.clear();
    // Reading the buffer directly bypasses the stream's own flag handling, which is why the
    // end-of-file bit is set by hand below.
    std::streambuf* buffer = in.rdbuf();
    if (!buffer) return LineRead::End;
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // "a\nb" gives the lines "a" and "b", then End; "a\n" gives "a", then End, with no
            // extra empty line.
            return line.empty() ? LineRead::End : LineRead::Line;
        }
        if (c == '\n') return LineRead::Line;
        // Tested after the newline and before the append, so a line of exactly `limit` bytes still
        // passes when '\n' or the end follows; one byte more is TooLong.
        if (line.size() == limit) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

}  // namespace

bool InputReplay::Parse(std::istream& in, const std::string& name, InputReplay& out, std::string& error) {
    // Starts from an empty result, so frames from an earlier use of `out` cannot mix with these.
    out = InputReplay();
    std::string text;
    int lineNumber = 0;
    std::int64_t frame = 0;
    double time = 0.0;
    // Captures lineNumber by reference, so the message names the line being read at the time, and
    // returns false so that callers can return its result directly.
    auto fail = [&](const std::string& field, const std::string& what) {
        error = name + ":" + std::to_string(lineNumber) + ": " + (field.empty() ? "" : "field '" + field + "': ") + what;
        return false;
    };
    for (;;) {
        const LineRead read = ReadLine(in, text, kMaxLineBytes);
        if (read == LineRead::End) break;
        ++lineNumber;
        if (read == LineRead::TooLong)
            return fail("", "longer than " + std::to_string(kMaxLineBytes / 1024) + " KiB; a frame's line is far shorter");
        // The file is opened in binary mode, so lines ending in "\r\n" still carry the '\r' here.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        Json line;
        std::string why;
        if (!engine::JsonReader::Parse(text, line, why)) return fail("", "not a JSON object: " + why);
        if (!line.is_object()) return fail("", "not a JSON object");
        // Unknown members are refused because a misspelt optional one would otherwise drop its
        // input without a word.
        for (const auto& [key, value] : line.items()) {
            if (key != InputRecorder::kFrame && key != InputRecorder::kTime && key != InputRecorder::kStick &&
                key != InputRecorder::kTap && key != InputRecorder::kDown && key != InputRecorder::kUp &&
                key != InputRecorder::kSubmit && key != InputRecorder::kClick)
                return fail(key, "unknown field (frame, time, stick, tap, down, up, submit and click are known)");
        }
        // Each contains() adds 0 or 1, so a line with both tap and down sums to 2 and fails.
        if (line.contains(InputRecorder::kTap) + line.contains(InputRecorder::kDown) + line.contains(InputRecorder::kUp) > 1)
            return fail("", "at most one of tap, down and up in a frame");

        const auto frameField = line.find(InputRecorder::kFrame);
        if (frameField == line.end()) return fail(InputRecorder::kFrame, "missing");
        // `frame` still holds the last accepted number, 0 at the start, so the first line must say
        // 1. A value written as 1.0 is not an integer and is refused.
        if (!frameField->is_number_integer() || frameField->get<std::int64_t>() != frame + 1)
            return fail(InputRecorder::kFrame, "must be " + std::to_string(frame + 1) + " (one line a frame, from 1)");
        frame += 1;

        const auto timeField = line.find(InputRecorder::kTime);
        if (timeField == line.end()) return fail(InputRecorder::kTime, "missing");
        if (!IsNumber(*timeField)) return fail(InputRecorder::kTime, "must be a number of seconds");
        const double now = timeField->get<double>();
        // The first frame is measured from time 0. Times 0.5 and then 0.75 give lengths 0.5 and
        // 0.25; the subtraction stays in double to keep precision late in a long recording.
        const double seconds = now - time;
        if (!(seconds > 0.0))
            return fail(InputRecorder::kTime, "must be later than the previous frame's (" + std::to_string(time) + ")");
        // A frame longer than a float holds would be endless, and the run's clocks with it.
        if (seconds > FLT_MAX) return fail(InputRecorder::kTime, "makes the frame endlessly long");
        const auto length = static_cast<float>(seconds);
        // A difference above zero as a double can still round to zero as a float, for example
        // 1e-50, so the converted length is tested again.
        if (!(length > 0.0f))
            return fail(InputRecorder::kTime, "must be later than the previous frame's (" + std::to_string(time) + ")");
        time = now;
        out.frameTimes.push_back(length);

        const auto stickField = line.find(InputRecorder::kStick);
        if (stickField == line.end()) return fail(InputRecorder::kStick, "missing");
        double h = 0.0, v = 0.0;
        if (!ReadPair(*stickField, -1.0, 1.0, h, v))
            return fail(InputRecorder::kStick, "must be [horizontal, vertical], each from -1 to 1");
        // The pointer, submit and click calls below name no frame themselves, so this AtFrame has
        // to come before them.
        out.script.AtFrame(frame).Joystick(InputRecorder::kSteeringStick, static_cast<float>(h), static_cast<float>(v));

        for (const char* member : {InputRecorder::kTap, InputRecorder::kDown, InputRecorder::kUp}) {
            const auto pointer = line.find(member);
            if (pointer == line.end()) continue;
            double x = 0.0, y = 0.0;
            // Limiting the pair to the float range keeps the casts below defined.
            if (!ReadPair(*pointer, -FLT_MAX, FLT_MAX, x, y)) return fail(member, "must be [x, y] in pixels");
            const engine::Vec2 at(static_cast<float>(x), static_cast<float>(y));
            // Compares addresses, not text, which works because `member` was copied from these
            // same constants in the loop's list.
            if (member == InputRecorder::kTap) out.script.Tap(at);
            else if (member == InputRecorder::kDown) out.script.PointerDown(at);
            else out.script.PointerUp(at);
        }
        if (const auto submit = line.find(InputRecorder::kSubmit); submit != line.end()) {
            // A value that is not a string becomes an empty one, which matches none of the three
            // words and so reaches the error below.
            const std::string how = submit->is_string() ? submit->get<std::string>() : std::string();
            if (how != InputRecorder::kTap && how != InputRecorder::kDown && how != InputRecorder::kUp)
                return fail(InputRecorder::kSubmit, "must be \"tap\", \"down\" or \"up\"");
            // "tap" passes both tests and gives a press followed by a release; "down" gives only
            // the press and "up" only the release.
            if (how != InputRecorder::kUp) out.script.SubmitDown();
            if (how != InputRecorder::kDown) out.script.SubmitUp();
        }
        if (const auto click = line.find(InputRecorder::kClick); click != line.end()) {
            if (!click->is_string() || click->get<std::string>().empty())
                return fail(InputRecorder::kClick, "must be a widget name");
            out.script.Click(click->get<std::string>());
        }
    }
    // Comes before the empty check: a stream without a buffer has its bad bit set and yields no
    // line, and should be reported as unreadable rather than empty.
    if (in.bad()) return fail("", "could not be read");
    if (lineNumber == 0) {
        error = name + ": empty: there is no frame to replay";
        return false;
    }
    // The recording ends: the finger leaves the stick.
    out.script.AtFrame(frame + 1).Joystick(InputRecorder::kSteeringStick, 0.0f, 0.0f);
    return true;
}

bool InputReplay::Load(const std::filesystem::path& file, InputReplay& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    // Checked here so that a file that cannot be opened gets its own message and not the one for
    // an empty recording.
    if (!in) {
        error = "cannot read the input file " + file.string();
        return false;
    }
    return Parse(in, file.string(), out, error);
}
