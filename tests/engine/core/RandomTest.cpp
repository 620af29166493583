/*
 * Checks the shared random generator by drawing from it: bounds over many seeded draws, ranges
 * that hold one value or none, and replay after reseeding.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

using engine::Random;

TEST(RandomTest, RangesReachBothEndsAndNothingElse) {
    Random::Seed(1);
    std::set<int> ints, indices;
    float lo = 1, hi = 0;
    // Even draws would put about 20 of the 20000 floats below 0.001 and as many above 0.999, so a
    // missed end points to the generator, not to bad luck.
    for (int i = 0; i < 20000; ++i) {
        const int v = Random::Int(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        ints.insert(v);
        const int k = Random::Index(4);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 4);
        indices.insert(k);
        const float f = Random::Float(3.0f, 4.0f);
        ASSERT_GE(f, 3.0f);
        ASSERT_LE(f, 4.0f);
        const float u = Random::Value();
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    EXPECT_EQ(ints, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(indices, (std::set<int>{0, 1, 2, 3}));
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(RandomTest, DegenerateRanges) {
    EXPECT_EQ(Random::Int(5, 5), 5);
    EXPECT_EQ(Random::Index(1), 0);
    EXPECT_EQ(Random::Index(0), 0);
    // Bounds given in the wrong order must still yield a value between them, here 1, 2 or 3.
    const int swapped = Random::Int(3, 1);
    EXPECT_TRUE(swapped >= 1 && swapped <= 3);
    EXPECT_NO_THROW(Random::Int(INT32_MIN, INT32_MAX));
}

TEST(RandomTest, SameSeedSameSequence) {
    Random::Seed(42);
    const int a = Random::Int(0, 1000000), b = Random::Int(0, 1000000);
    Random::Seed(42);
    EXPECT_EQ(Random::Int(0, 1000000), a);
    EXPECT_EQ(Random::Int(0, 1000000), b);
    Random::Seed(43);
    EXPECT_NE(Random::Int(0, 1000000), a);
}
