#pragma once
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "framework/DateTimeText.h"
#include "framework/WallClock.h"

namespace clock_test {

// Central European time with its summer time, written as a POSIX rule so the test needs no
// zone database: summer from the last Sunday of March 02:00 to the last Sunday of October 03:00.
inline constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
inline constexpr const char* kUtc = "UTC0";

// Sets the process's local time zone for the scope.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

// Fixes WallClock::Now() for the scope.
class ScopedClock {
public:
    explicit ScopedClock(WallClock::TimePoint now) : now_(now) {
        WallClock::SetSource([this] { return now_; });
    }
    ~ScopedClock() { WallClock::SetSource(nullptr); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
    void Set(WallClock::TimePoint now) { now_ = now; }

private:
    WallClock::TimePoint now_;
};

// The instant of a local date-time text in the current zone (the text must be valid).
inline WallClock::TimePoint Local(const std::string& text) { return DateTimeText::Parse(text).value(); }

inline WallClock::TimePoint FromUnixSeconds(long long seconds) {
    return WallClock::TimePoint(std::chrono::seconds(seconds));
}

}  // namespace clock_test
