/*
 * Pins down the properties that keep generated content stable from run to run. Numbers and
 * documents must have one exact text form, equal seeds must give equal draws, and two whole
 * generation runs must compare equal.
 */
#include <gtest/gtest.h>

#include <set>

#include "tools/levelgen/ContentWriter.h"
#include "tools/levelgen/JsonText.h"
#include "tools/levelgen/Rng.h"

namespace {

using levelgen::JsonText;

TEST(JsonTextTest, NumbersHaveAtMostThreeDecimalsAndNoTrailingZeros) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.0, "0"},        {-0.0, "0"},          {-0.0004, "0"},      {3.0, "3"},         {2.5, "2.5"},
                 {0.1 + 0.2, "0.3"}, {-1.25, "-1.25"},     {1234.5678, "1234.568"}, {0.0005, "0.001"}, {-0.0005, "-0.001"},
                 {10.05, "10.05"},   {-7.5, "-7.5"},       {1e6, "1000000"}};
    // -0.0004 rounds to zero and must lose its sign, while -0.0005 rounds away from zero to
    // -0.001.
    for (const auto& c : cases) EXPECT_EQ(JsonText::Number(c.value), c.text) << c.value;
}

TEST(JsonTextTest, KeysSortedObjectsOnePerLine) {
    const nlohmann::json doc = {{"objects", {{{"id", "b"}, {"position", {1.0, 0.25, -3.0}}}, {{"id", "a"}, {"active", false}}}},
                                {"_note", "x"}};
    EXPECT_EQ(JsonText::Document(doc),
              "{\n  \"_note\": \"x\",\n  \"objects\": [\n"
              "    {\"id\": \"b\", \"position\": [1, 0.25, -3]},\n"
              "    {\"active\": false, \"id\": \"a\"}\n  ]\n}\n");
    EXPECT_EQ(JsonText::Compact({{"z", 1}, {"a", {{"q", "s\"t"}}}}), R"({"a": {"q": "s\"t"}, "z": 1})");
}

TEST(JsonTextTest, NumbersThatAreNotFiniteAreRefused) {
    // Dividing by zero gives infinity here, which JSON cannot express.
    EXPECT_THROW(JsonText::Number(1.0 / 0.0), std::invalid_argument);
}

TEST(RngTest, SameSeedSameDrawsAndRangesIncludeBothEnds) {
    levelgen::Rng a(42), b(42);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int x = a.Int(3, 6);
        EXPECT_EQ(x, b.Int(3, 6));
        EXPECT_GE(x, 3);
        EXPECT_LE(x, 6);
        seen.insert(x);
    }
    // Two hundred draws over four values make a missing end practically a fault of the range, not
    // chance.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    EXPECT_EQ(a.Int(5, 5), 5);
    // A reversed range gives its first bound.
    EXPECT_EQ(a.Int(5, 2), 5);
    EXPECT_EQ(a.Index(0), 0);
    const double f = a.Float(1.0, 2.0);
    EXPECT_GE(f, 1.0);
    EXPECT_LT(f, 2.0);
}

TEST(ContentWriterTest, TheSameContentEveryRun) {
    EXPECT_EQ(levelgen::ContentWriter::Generate(), levelgen::ContentWriter::Generate());
}

}  // namespace
