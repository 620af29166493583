/*
 * Checks DateTimeText in both directions, from an instant to local text and back, with fixed Unix
 * seconds and with a sweep through a year, and then which texts Parse refuses. The result depends
 * on the process's time zone, so each test sets one with ScopedTimeZone before it formats or
 * parses. A refusal is an empty optional, so has_value() is checked before a parsed value is read.
 */
#include "framework/DateTimeText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/framework/ClockSupport.h"

namespace {

using clock_test::FromUnixSeconds;
using clock_test::ScopedTimeZone;

// An instant and its local text in one zone, used for formatting and for parsing. The text must
// name a single instant, so a time in the repeated autumn hour would not fit here.
struct ZoneCase {
    const char* zone;
    long long unixSeconds;
    const char* text;
};

// The same second gives different texts by zone and season: 1715331600 is 09:00 in UTC and 11:00
// in Berlin's summer, while 946684800 is only one hour ahead there in winter.
const std::vector<ZoneCase> kZoneCases = {
    {clock_test::kUtc, 1715331600, "2024-05-10T09:00:00"},
    {clock_test::kUtc, 946684800, "2000-01-01T00:00:00"},
    {clock_test::kUtc, 946684799, "1999-12-31T23:59:59"},
    {clock_test::kUtc, 1709164800, "2024-02-29T00:00:00"},
    // Local time, summer and winter.
    {clock_test::kBerlin, 1715331600, "2024-05-10T11:00:00"},
    {clock_test::kBerlin, 946684800, "2000-01-01T01:00:00"},
};

TEST(DateTimeText, FormatsLocalTime) {
    for (const ZoneCase& c : kZoneCases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.text);
        // Scoped to the loop body, so the former zone is back before the next row sets its own.
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(DateTimeText::Format(FromUnixSeconds(c.unixSeconds)), c.text);
    }
}

TEST(DateTimeText, ParsesWhatItFormats) {
    for (const ZoneCase& c : kZoneCases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.text);
        ScopedTimeZone zone(c.zone);
        const auto parsed = DateTimeText::Parse(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, FromUnixSeconds(c.unixSeconds));
    }
}

TEST(DateTimeText, DropsFractionsOfASecond) {
    ScopedTimeZone zone(clock_test::kUtc);
    // 999 ms tells cutting off from rounding, which would give 09:00:01.
    const auto time = FromUnixSeconds(1715331600) + std::chrono::milliseconds(999);
    EXPECT_EQ(DateTimeText::Format(time), "2024-05-10T09:00:00");
}

// Every text written through a year with two summer-time changes reads back as itself.
TEST(DateTimeText, TextsSurviveARoundTripThroughAYear) {
    ScopedTimeZone zone(clock_test::kBerlin);
    const long long start = 1704067200;  // 2024-01-01T00:00:00Z
    // A step of 2231 s is shorter than an hour, so samples fall inside the hours around both clock
    // changes, and the odd 11 s varies the seconds. 2024 is a leap year, hence 366 days.
    for (long long t = start; t < start + 366LL * 24 * 3600; t += 37 * 60 + 11) {
        const std::string text = DateTimeText::Format(FromUnixSeconds(t));
        const auto parsed = DateTimeText::Parse(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        // Texts are compared, not instants: when summer time ends, an hour of local times occurs
        // twice, and Parse can return only one of the two instants.
        ASSERT_EQ(DateTimeText::Format(*parsed), text);
    }
}

TEST(DateTimeText, RefusesEverythingElse) {
    ScopedTimeZone zone(clock_test::kUtc);
    // The entries go from wrong shapes to impossible values. 2100 is no leap year, as a century
    // must divide by 400. The entry with an explicit length has the 19 characters of a valid text
    // but ends in a zero byte, which a plain literal would lose.
    const std::vector<std::string> unreadable = {
        "",
        "2024-05-10",
        "2024-05-10T09:00",
        "2024-05-10 09:00:00",
        "2024-05-10T09:00:00Z",
        "2024-05-10T09:00:00.5",
        " 2024-05-10T09:00:00",
        "10.05.2024 09:00:00",
        "5/10/2024 9:00:00 AM",
        "2024-5-10T09:00:00",
        "+024-05-10T09:00:00",
        "2024-05-1aT09:00:00",
        "0000-05-10T09:00:00",
        "2024-00-10T09:00:00",
        "2024-13-10T09:00:00",
        "2024-05-00T09:00:00",
        "2024-04-31T09:00:00",
        "2023-02-29T09:00:00",
        "2100-02-29T09:00:00",
        "2024-05-10T24:00:00",
        "2024-05-10T09:60:00",
        "2024-05-10T09:00:60",
        std::string("2024-05-10T09:00:0\0", 19),
        // Real dates the clock cannot hold (it spans 1677 to 2262).
        "9840-02-20T09:00:10",
        "1500-01-01T00:00:00",
    };
    for (const std::string& text : unreadable) EXPECT_FALSE(DateTimeText::Parse(text).has_value()) << text;
}

// 2000 divides by 400 and so has a leap day, unlike the refused 2100.
TEST(DateTimeText, AcceptsLeapDays) {
    ScopedTimeZone zone(clock_test::kUtc);
    EXPECT_TRUE(DateTimeText::Parse("2024-02-29T23:59:59").has_value());
    EXPECT_TRUE(DateTimeText::Parse("2000-02-29T00:00:00").has_value());
}

}  // namespace
