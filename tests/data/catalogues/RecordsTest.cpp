// The look-ups of the catalogue records.
#include <gtest/gtest.h>

#include <array>

#include "data/catalogues/DataLuckyWheel.h"
#include "data/catalogues/DataTexture.h"
#include "engine/core/Random.h"
#include "tests/support/TestSupport.h"

namespace {

// Five entries put the boundary between id 4, the last valid one, and id 5, the first past the
// end.
DataTexture FiveOfEach() {
    DataTexture t;
    t.ListIconSkins = {"s0", "s1", "s2", "s3", "s4"};
    t.ListIconHats = t.ListIconPets = t.ListIconSkills = t.ListIconSkins;
    t.ListIconSprKey = {"key_full", "key_empty"};
    return t;
}

TEST(DataTexture, IconGettersAnswerNonePastTheEnd) {
    const DataTexture t = FiveOfEach();
    using Getter = const std::string* (DataTexture::*)(int) const;
    // Pointers to members let one loop put the same boundary checks to all four getters.
    const struct {
        const char* name;
        Getter get;
    } getters[] = {{"GetIconHat", &DataTexture::GetIconHat},
                   {"GetIconSkin", &DataTexture::GetIconSkin},
                   {"GetIconPet", &DataTexture::GetIconPet},
                   {"GetIconSkill", &DataTexture::GetIconSkill}};
    for (const auto& g : getters) {
        // Stops the test before the next line would dereference a null pointer.
        ASSERT_NE((t.*g.get)(4), nullptr) << g.name;
        EXPECT_EQ(*(t.*g.get)(4), "s4") << g.name;
        EXPECT_EQ((t.*g.get)(5), nullptr) << g.name;
    }
}

TEST(DataTexture, SkillMinusOneIsTheDefaultSkill) {
    const DataTexture t = FiveOfEach();
    ASSERT_NE(t.GetIconSkill(-1), nullptr);
    EXPECT_EQ(*t.GetIconSkill(-1), "s0");
}

TEST(DataTexture, NegativeIdIsLoggedAndAnsweredWithNone) {
    const DataTexture t = FiveOfEach();
    testing_support::LogCapture log;
    // Skills are tried with -2 because -1 is a valid skill id. Each of the two calls must log one
    // error.
    EXPECT_EQ(t.GetIconSkin(-1), nullptr);
    EXPECT_EQ(t.GetIconSkill(-2), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST(DataTexture, KeyIconFullWhenActive) {
    const DataTexture t = FiveOfEach();
    EXPECT_EQ(*t.GetIconKey(true), "key_full");
    EXPECT_EQ(*t.GetIconKey(false), "key_empty");
}

TEST(DataLuckyWheel, EightSlotsAreDrawnUniformly) {
    DataLuckyWheel wheel;
    wheel.ListDataRewrds.resize(8);
    // A fixed seed repeats the same draws on each run, so the tolerance of 500, more than five
    // standard deviations, gives no chance failures.
    engine::Random::Seed(2024);
    std::array<int, 8> counts{};
    constexpr int kDraws = 80000;
    for (int i = 0; i < kDraws; ++i) {
        const int slot = wheel.GetIdLuckyWheel();
        // The range is asserted before the slot is used as an array index.
        ASSERT_GE(slot, 0);
        ASSERT_LT(slot, 8);
        ++counts[static_cast<std::size_t>(slot)];
    }
    // 1/8 each: about 10000, with a standard deviation near 94.
    for (int count : counts) EXPECT_NEAR(count, kDraws / 8, 500);
}

// Zero is also a real slot number, so callers cannot recognise an empty wheel by this answer.
TEST(DataLuckyWheel, EmptyWheelAnswersZero) { EXPECT_EQ(DataLuckyWheel().GetIdLuckyWheel(), 0); }

}  // namespace
