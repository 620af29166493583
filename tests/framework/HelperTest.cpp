/*
 * Checks Helper's text, random, constant and date functions, mostly by running a table of cases
 * through one loop per test. CheckNewDay depends on the zone and the current time as well as on
 * its arguments, so the date tests fix both: ScopedTimeZone comes first, then ScopedClock sets the
 * time that counts as now. The random test seeds the engine's generator, so its draws repeat from
 * run to run.
 */
#include "framework/Helper.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "tests/framework/ClockSupport.h"

namespace {

using clock_test::Local;
using clock_test::ScopedClock;
using clock_test::ScopedTimeZone;

// One row for either formatter. first and second are passed on in that order, so they are minutes
// and seconds in one test, hours and minutes in the other.
struct FormatCase {
    int first;
    int second;
    bool isSpaceSpecial;
    const char* text;
};

TEST(Helper, FormatTime) {
    // Both numbers are padded to two digits, but the first is neither cut nor carried: 100 and 5
    // give "100:05". The 9, 9 and 10, 10 rows lie on either side of the point where padding stops.
    const std::vector<FormatCase> cases = {
        {5, 7, false, "05:07"},    {12, 30, true, "12M 30S"}, {0, 0, false, "00:00"}, {0, 0, true, "00M 00S"},
        {100, 5, false, "100:05"}, {9, 9, false, "09:09"},    {10, 10, false, "10:10"}, {59, 59, true, "59M 59S"},
        {10, 9, true, "10M 09S"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(Helper::FormatTime(c.first, c.second, c.isSpaceSpecial), c.text) << c.first << " " << c.second;
}

TEST(Helper, FormatTimeIgnoreSecond) {
    // The same padding with hour and minute letters. 120 hours stay "120H 00M", with no roll-over
    // into days.
    const std::vector<FormatCase> cases = {
        {6, 59, true, "06H 59M"}, {6, 59, false, "06:59"}, {0, 0, true, "00H 00M"}, {23, 5, false, "23:05"},
        {120, 0, true, "120H 00M"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(Helper::FormatTimeIgnoreSecond(c.first, c.second, c.isSpaceSpecial), c.text)
            << c.first << " " << c.second;
}

TEST(Helper, RandomGoldRewardCoversOneHundredTo249) {
    engine::Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const int gold = Helper::GetRandomGoldReward();
        // ASSERT ends the test at the first value out of range, instead of reporting the same
        // fault up to 20000 times.
        ASSERT_GE(gold, 100);
        ASSERT_LE(gold, 249);
        seen.insert(gold);
    }
    // 100 to 249 inclusive is 249 - 100 + 1 = 150 values, so with the range asserted above, 150
    // distinct ones means that none was missed. 20000 draws give about 133 per value.
    EXPECT_EQ(seen.size(), 150u);
}

TEST(Helper, ExposesPlacementsPathsAndKeys) {
    EXPECT_EQ(Helper::video_shop_pet, "video_shop_pet");
    // The constant's name and its text differ here: "reward" is in the name only. The text is what
    // is pinned.
    EXPECT_EQ(Helper::video_reward_x3_gold_end_game, "video_x3_gold_end_game");
    EXPECT_EQ(Helper::Path_Lucky_Wheel, "UI/LuckyWheel");
    EXPECT_EQ(Helper::Path_Shop_Skin, "UI/ShopCharacter");
    // Views compare by characters and not by address, so each row pins the exact text of one
    // constant.
    const std::vector<std::pair<std::string_view, std::string_view>> keys = {
        {Helper::DataLevel, "DataLevel"},
        {Helper::DataMaxLevelReached, "DataMaxLevelReached"},
        {Helper::DataTypeHat, "DataTypeHat"},
        {Helper::DataTypeSkin, "DataTypeSkin"},
        {Helper::DataTypePet, "DataTypePet"},
        {Helper::DataEquipHat, "DataEquipHat"},
        {Helper::DataEquipSkin, "DataEquipSkin"},
        {Helper::DataEquipPet, "DataEquipPet"},
        {Helper::DataNumberWatchVideo, "DataNumberWatchVideo"},
        {Helper::GOLD, "GOLD"},
        {Helper::KEY, "KEY"},
        {Helper::CurrentRewardEndGame, "CurrentRewardEndGame"},
        {Helper::ProcessReceiveEndGame, "ProcessReceiveEndGame"},
        {Helper::SoundSetting, "SoundSetting"},
        {Helper::MusicSetting, "MusicSetting"},
    };
    for (const auto& [key, text] : keys) EXPECT_EQ(key, text);
}

// stored is the text handed to CheckNewDay, now is the local time the clock is set to, and newDay
// is the expected answer.
struct NewDayCase {
    const char* stored;
    const char* now;
    bool newDay;
};

// Local Central European time; 2024-03-31 has 23 hours and 2024-10-27 has 25.
TEST(Helper, CheckNewDay) {
    ScopedTimeZone zone(clock_test::kBerlin);
    // What counts is a change of local date, not 24 hours passing: 23:00 to 00:30 is only an hour
    // and a half and is a new day, while 00:00:00 to 23:59:59 on one date is not.
    const std::vector<NewDayCase> cases = {
        {"2024-05-10T08:00:00", "2024-05-10T09:00:00", false},
        {"2024-05-10T00:00:00", "2024-05-10T23:59:59", false},
        {"2024-05-10T23:59:59", "2024-05-10T23:59:59", false},
        {"2024-05-10T23:59:59", "2024-05-11T00:00:00", true},
        {"2024-05-10T23:00:00", "2024-05-11T00:30:00", true},
        {"2024-05-09T00:00:00", "2024-05-10T00:00:00", true},
        {"2024-05-01T12:00:00", "2024-05-10T12:00:00", true},
        {"2023-12-31T23:00:00", "2024-01-01T00:30:00", true},
        // Stored in the future (the clock was put back): not a new day yet.
        {"2024-05-11T10:00:00", "2024-05-10T10:00:00", false},
        // The long autumn day: 24 h after midnight it is still the same day.
        {"2024-10-27T00:30:00", "2024-10-27T23:30:00", false},
        {"2024-10-27T00:30:00", "2024-10-28T00:00:00", true},
        // The short spring day: the next day starts 23 h after midnight.
        {"2024-03-31T10:00:00", "2024-04-01T00:10:00", true},
        {"2024-03-31T10:00:00", "2024-03-31T23:59:59", false},
    };
    for (const NewDayCase& c : cases) {
        // The expectations below print only true or false, so the trace names the row that failed.
        SCOPED_TRACE(std::string(c.stored) + " -> " + c.now);
        ScopedClock clock(Local(c.now));
        // Tried with both values of the second argument, which must not alter the answer in these
        // rows.
        EXPECT_EQ(Helper::CheckNewDay(c.stored, false), c.newDay);
        EXPECT_EQ(Helper::CheckNewDay(c.stored, true), c.newDay);
    }
}

TEST(Helper, CheckNewDayTreatsEmptyOrUnreadableTextAsNever) {
    ScopedTimeZone zone(clock_test::kBerlin);
    ScopedClock clock(Local("2024-05-10T09:00:00"));
    // The dotted, slashed and space-separated texts name the clock's own date, 10 May 2024, so
    // reading them successfully would give false. Getting true shows that they count as
    // unreadable.
    for (const char* text : {"", "garbage", "10.05.2024 08:00:00", "5/10/2024 8:00:00 AM", "2024-05-10 08:00:00",
                             "2024-02-30T08:00:00"})
        EXPECT_TRUE(Helper::CheckNewDay(text, false)) << text;
}

TEST(Helper, CheckNewDayReadsWhatDateTimeTextWrites) {
    ScopedTimeZone zone(clock_test::kBerlin);
    ScopedClock clock(Local("2024-05-10T09:00:00"));
    const std::string stored = DateTimeText::Format(WallClock::Now());
    EXPECT_FALSE(Helper::CheckNewDay(stored, false));
    // Midnight is only 15 hours after the stored 09:00, but the date has changed, and that is
    // enough.
    clock.Set(Local("2024-05-11T00:00:00"));
    EXPECT_TRUE(Helper::CheckNewDay(stored, false));
}

}  // namespace
