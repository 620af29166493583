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

namespace {

// The critically damped spring x(t) = (c + (v + w c) t) e^(-wt), w = 2 / smoothTime, with c the
// start offset from the target and v the start velocity.
struct SpringCase {
    float offset;
    float startVelocity;
    float smoothTime;
};

class SmoothDampTest : public ::testing::TestWithParam<SpringCase> {};

TEST_P(SmoothDampTest, FollowsTheClosedFormFrameByFrameAndAnySplit) {
    const SpringCase c = GetParam();
    const engine::Vec3 target(3.0f, -2.0f, 50.0f);
    const engine::Vec3 axis = glm::normalize(engine::Vec3(1.0f, 2.0f, -0.5f));
    const float w = 2.0f / c.smoothTime;
    engine::Vec3 position = target + c.offset * axis;
    engine::Vec3 velocity = c.startVelocity * axis;
    // Frames of 1/60 s, then the same span in uneven frames.
    engine::Vec3 uneven = position;
    engine::Vec3 unevenVelocity = velocity;
    const float frame = 1.0f / 60.0f;
    for (int i = 1; i <= 120; ++i) {
        position = engine::SmoothDamp(position, target, velocity, c.smoothTime, frame);
        const float t = i * frame;
        const float e = std::exp(-w * t);
        const float expected = (c.offset + (c.startVelocity + w * c.offset) * t) * e;
        const float expectedVelocity = (c.startVelocity - w * (c.startVelocity + w * c.offset) * t) * e;
        ASSERT_NEAR(glm::dot(position - target, axis), expected, 1e-3f + 1e-4f * std::abs(c.offset)) << "frame " << i;
        ASSERT_NEAR(glm::dot(velocity, axis), expectedVelocity, 1e-3f + 1e-4f * std::abs(c.offset) * w) << "frame " << i;
    }
    for (const float dt : {0.5f, 0.25f, 0.9f, 0.35f})
        uneven = engine::SmoothDamp(uneven, target, unevenVelocity, c.smoothTime, dt);
    EXPECT_NEAR(glm::length(uneven - position), 0.0f, 1e-3f + 1e-4f * std::abs(c.offset));
}

INSTANTIATE_TEST_SUITE_P(Springs, SmoothDampTest,
                         ::testing::Values(SpringCase{10.0f, 0.0f, 0.3f}, SpringCase{-40.0f, 0.0f, 1.0f},
                                           SpringCase{5.0f, -30.0f, 0.2f}, SpringCase{0.0f, 12.0f, 0.5f}));

TEST(SmoothDampEdgeTest, NoSmoothingTimeJumpsToTheTargetAndStops) {
    engine::Vec3 velocity(4.0f, 0.0f, 0.0f);
    EXPECT_EQ(engine::SmoothDamp(engine::Vec3(1.0f), engine::Vec3(7.0f), velocity, 0.0f, 1.0f / 60.0f), engine::Vec3(7.0f));
    EXPECT_EQ(velocity, engine::Vec3(0.0f));
}

TEST(SmoothDampEdgeTest, NoTimePassingMovesNothing) {
    engine::Vec3 velocity(4.0f, 0.0f, 0.0f);
    EXPECT_EQ(engine::SmoothDamp(engine::Vec3(1.0f), engine::Vec3(7.0f), velocity, 0.3f, 0.0f), engine::Vec3(1.0f));
    EXPECT_EQ(velocity, engine::Vec3(4.0f, 0.0f, 0.0f));
}

}  // namespace
