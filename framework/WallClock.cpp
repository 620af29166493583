/*
 * Reads the time from a replaceable program-wide source and falls back to the system clock while
 * that source is empty.
 */
#include "framework/WallClock.h"

#include <utility>

namespace {
WallClock::Source& CurrentSource() {
    static WallClock::Source source;
    return source;
}
}  // namespace

WallClock::TimePoint WallClock::Now() {
    const Source& source = CurrentSource();
    return source ? source() : std::chrono::system_clock::now();
}

void WallClock::SetSource(Source source) { CurrentSource() = std::move(source); }
