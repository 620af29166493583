#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"

using namespace engine;

namespace {

// Pitch a hair from straight up or down: yaw and roll still read back apart, and the angles
// read back give the same rotation.
TEST(EulerTest, RollSurvivesNearStraightUpOrDown) {
    const float pitches[] = {89.9f, 89.75f, 89.5f, 270.1f, 270.25f};
    for (float pitch : pitches) {
        const Vec3 a{pitch, 30.0f, 40.0f};
        const Vec3 back = EulerFromQuat(QuatFromEuler(a));
        SCOPED_TRACE(pitch);
        EXPECT_NEAR(back.x, a.x, 0.01f);
        EXPECT_NEAR(back.y, a.y, 0.05f);
        EXPECT_NEAR(back.z, a.z, 0.05f);
        EXPECT_LT(AngleBetween(QuatFromEuler(a), QuatFromEuler(back)), 0.01f);
    }
}

// Straight up or down yaw and roll turn about the same axis: the rotation still comes back.
TEST(EulerTest, GimbalLockKeepsTheRotation) {
    for (const Vec3& a : {Vec3{90, 30, 40}, Vec3{270, 10, 80}}) {
        const Vec3 back = EulerFromQuat(QuatFromEuler(a));
        SCOPED_TRACE(a.x);
        EXPECT_NEAR(back.z, 0.0f, 1e-3f);
        EXPECT_LT(AngleBetween(QuatFromEuler(a), QuatFromEuler(back)), 0.01f);
    }
}

TEST(DeltaAngleTest, HalfTurnReadsPlus180WhicheverWay) {
    struct Case {
        float a, b, delta;
    };
    const Case cases[] = {
        {0, 180, 180},  {0, -180, 180}, {180, 0, 180}, {90, -90, 180}, {0, 540, 180}, {0, -540, 180},
        {0, 190, -170}, {0, -190, 170}, {10, 370, 0},  {350, 10, 20},  {10, 350, -20}, {0, 179.5f, 179.5f},
        {0, -179.5f, -179.5f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(DeltaAngle(c.a, c.b), c.delta) << c.a << " -> " << c.b;
}

// Tiny angles are measured, not rounded to 0 (the cosine of 0.01° is 1 in float).
TEST(AngleTest, SmallAnglesAreMeasured) {
    for (float degrees : {0.001f, 0.01f, 0.04f, 1.0f, 90.0f, 179.99f}) {
        SCOPED_TRACE(degrees);
        const float r = glm::radians(degrees);
        const Vec3 to{std::sin(r), 0.0f, std::cos(r)};
        EXPECT_NEAR(Angle(Vec3(0, 0, 1), to), degrees, degrees * 1e-3f + 1e-5f);
        EXPECT_NEAR(SignedAngle(Vec3(0, 0, 1), to, Vec3(0, -1, 0)), -degrees, degrees * 1e-3f + 1e-5f);
        const Quat q = AngleAxis(degrees, Vec3(0, 1, 0));
        EXPECT_NEAR(AngleBetween(Quat(1, 0, 0, 0), q), degrees, degrees * 1e-3f + 1e-5f);
    }
    EXPECT_EQ(Angle(Vec3(0), Vec3(1, 0, 0)), 0.0f);
    EXPECT_EQ(AngleBetween(AngleAxis(30, Vec3(1, 0, 0)), AngleAxis(30, Vec3(1, 0, 0))), 0.0f);
}

}  // namespace
