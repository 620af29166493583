/*
 * Converts between clock instants and a fixed 19-character local time text. Parse checks the
 * shape, then the digits, then the ranges, and only then lets the C library apply the time zone;
 * each step relies on the ones before it.
 */
#include "framework/DateTimeText.h"

#include <cstdio>
#include <ctime>

namespace {

// The caller must make sure that the range lies inside the text. On a non-digit `out` stays
// untouched; "07" gives 0 and then 0 * 10 + 7 = 7.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Needs a month from 1 to 12, since month - 1 indexes the table directly.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::string DateTimeText::Format(TimePoint time) {
    // floor rounds towards the past for times before 1970 too, where plain truncation would round
    // up.
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm local{};
    localtime_r(&seconds, &local);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return buffer;
}

std::optional<DateTimeText::TimePoint> DateTimeText::Parse(std::string_view text) {
    // "YYYY-MM-DDTHH:MM:SS"
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second))
        return std::nullopt;
    // The month is tested before the day, so DaysInMonth is not reached with a month outside its
    // table.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;

    std::tm local{};
    // std::tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // let the zone rules decide summer time
    const std::time_t seconds = std::mktime(&local);
    // mktime reports failure as -1, which is also the second just before 1970 began in UTC, so
    // that one instant is refused as well.
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    // The clock counts nanoseconds, so it spans about 292 years either side of 1970; a year
    // beyond that (a hand-edited save) would overflow it.
    constexpr auto kClockSpan =
        std::chrono::duration_cast<std::chrono::seconds>(TimePoint::duration::max()).count();
    if (seconds > kClockSpan || seconds < -kClockSpan) return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}
