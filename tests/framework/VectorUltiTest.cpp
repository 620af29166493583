/*
 * Checks the angle, component and plane helpers of VectorUlti against small tables of values.
 * Angles are in degrees in the XZ plane, with 0 along +X and 90 along +Z, and the two conversion
 * tests hold both directions to that convention.
 */
#include "framework/VectorUlti.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vec2;
using engine::Vec3;

// Compares with a tolerance because float sine and cosine seldom land exactly on 0 or 1 at the
// quarter turns.
void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(VectorUlti, VectorFromAngle) {
    const std::vector<std::pair<float, Vec3>> cases = {
        {0, {1, 0, 0}}, {90, {0, 0, 1}}, {180, {-1, 0, 0}}, {270, {0, 0, -1}}, {-90, {0, 0, -1}}, {45, {0.7071068f, 0, 0.7071068f}},
    };
    for (const auto& [angle, expected] : cases) {
        SCOPED_TRACE(angle);
        ExpectNear(VectorUlti::GetVectorFromAngle(angle), expected);
    }
}

TEST(VectorUlti, AngleFromVectorIsZeroTo360) {
    // Length and height play no part: (3, 0, 3) gives 45 and (1, 5, -1) gives 315. The zero vector
    // has no direction and yields 0.
    const std::vector<std::pair<Vec3, float>> cases = {
        {{1, 0, 0}, 0},      {{0, 0, 1}, 90},      {{-1, 0, 0}, 180}, {{0, 0, -1}, 270},
        {{3, 0, 3}, 45},     {{1, 5, -1}, 315},    {{0, 0, 0}, 0},    {{-2, 0, -2}, 225},
    };
    for (const auto& [dir, expected] : cases) {
        SCOPED_TRACE(expected);
        const float angle = VectorUlti::GetAngleFromVector(dir);
        EXPECT_NEAR(angle, expected, 1e-3f);
        // The range is half open, so -45 must come back as 315 and a full turn as 0.
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 360.0f);
    }
}

TEST(VectorUlti, SetReplacesOnlyTheGivenComponents) {
    EXPECT_EQ(VectorUlti::Set(Vec3(1, 2, 3)), Vec3(1, 2, 3));
    EXPECT_EQ(VectorUlti::Set(Vec3(1, 2, 3), 9.0f), Vec3(9, 2, 3));
    EXPECT_EQ(VectorUlti::Set(Vec3(1, 2, 3), std::nullopt, 9.0f), Vec3(1, 9, 3));
    // An explicit 0 is written like any other number; only nullopt leaves a component alone.
    EXPECT_EQ(VectorUlti::Set(Vec3(1, 2, 3), std::nullopt, std::nullopt, 0.0f), Vec3(1, 2, 0));
    EXPECT_EQ(VectorUlti::Set(Vec2(1, 2), std::nullopt, 5.0f), Vec2(1, 5));
    EXPECT_EQ(VectorUlti::Set(Vec2(1, 2), 5.0f), Vec2(5, 2));
}

TEST(VectorUlti, MoveAndGroundPlane) {
    EXPECT_EQ(VectorUlti::Move(Vec3(1, 2, 3), Vec3(1, 1, -1)), Vec3(2, 3, 2));
    EXPECT_EQ(VectorUlti::ToVectorXZ(Vec3(1, 2, 3)), Vec2(1, 3));
}

}  // namespace
