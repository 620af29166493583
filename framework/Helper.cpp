/*
 * Builds two-part time texts and decides whether a stored date-time lies on an earlier local day.
 * Both formatters share Pair and differ only in their unit letters. The day test turns the stored
 * text into the midnight that ends its day and compares the wall clock with that.
 */
#include "framework/Helper.h"

#include <chrono>
#include <ctime>

#include "engine/core/Random.h"
#include "framework/DateTimeText.h"
#include "framework/WallClock.h"

namespace {

std::string TwoDigits(int value) { return value < 10 ? "0" + std::to_string(value) : std::to_string(value); }

std::string Pair(int first, int second, bool isSpaceSpecial, const char* firstUnit, const char* secondUnit) {
    std::string text = TwoDigits(first);
    if (isSpaceSpecial) {
        text += firstUnit;
        text += ' ';
    } else {
        text += ':';
    }
    text += TwoDigits(second);
    if (isSpaceSpecial) text += secondUnit;
    return text;
}

}  // namespace

std::string Helper::FormatTime(int minute, int second, bool isSpaceSpecial) {
    return Pair(minute, second, isSpaceSpecial, "M", "S");
}

std::string Helper::FormatTimeIgnoreSecond(int hour, int minute, bool isSpaceSpecial) {
    return Pair(hour, minute, isSpaceSpecial, "H", "M");
}

int Helper::GetRandomGoldReward() { return engine::Random::Int(100, 249); }

bool Helper::CheckNewDay(std::string_view stringTimeCheck, bool /*isUnbiasedTime*/) {
    if (stringTimeCheck.empty()) return true;
    const std::optional<DateTimeText::TimePoint> stored = DateTimeText::Parse(stringTimeCheck);
    if (!stored) return true;

    // The next local midnight after the stored time. Counting calendar days rather than 24 h
    // from midnight keeps the answer right on the 23 h and 25 h days of a summer-time change.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(*stored);
    std::tm local{};
    localtime_r(&seconds, &local);
    // May run past the end of the month; mktime normalises it. A stored 31 January 23:50 becomes
    // 32 January 00:00, which is 1 February 00:00, so the answer turns true ten minutes after the
    // stored time.
    local.tm_mday += 1;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Makes mktime work out whether summer time applies at that midnight, instead of keeping the
    // flag of the stored time.
    local.tm_isdst = -1;
    const std::time_t nextMidnight = std::mktime(&local);
    if (nextMidnight == static_cast<std::time_t>(-1)) return true;
    return WallClock::Now() >= std::chrono::system_clock::from_time_t(nextMidnight);
}
