#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// The one text form of stored date-times: local time as "YYYY-MM-DDTHH:MM:SS" (ISO 8601,
// no zone, whole seconds). It never depends on the user's locale, so a change of language
// or region cannot make a stored time unreadable. The empty text means "never".
class DateTimeText {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Local time of `time`, truncated to the second.
    static std::string Format(TimePoint time);
    // The instant a text written by Format names (read in the current local time zone);
    // nullopt for the empty text or anything not exactly of that form or not a real date.
    static std::optional<TimePoint> Parse(std::string_view text);
};
