#pragma once
#include <chrono>
#include <functional>

// The device's wall clock, read by the day-change test and the gift, wheel and notification
// timers. Replaceable so tests and tools can fix "now".
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Source = std::function<TimePoint()>;

    static TimePoint Now();
    // An empty source restores the system clock.
    static void SetSource(Source source);
};
