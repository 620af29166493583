#include <cmath>

#include "engine/physics/KinematicMove.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// A floor with a wall across +z at z = 5 (its face at 4.5) and a wall along the +x side.
class KinematicMoveTest : public PhysicsTest {
protected:
    void SetUp() override {
        StaticBox("floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40), false);
        StaticBox("front", Vec3(0, 1.25f, 5), Vec3(40, 2.5f, 1), false);
        StaticBox("side", Vec3(5, 1.25f, 0), Vec3(1, 2.5f, 40), false);
        Step();
    }
    Vec3 MoveFor(Vec3 feet, const Vec3& velocity, float frame, float seconds) {
        for (float t = 0.0f; t < seconds; t += frame) feet = MoveAndSlide(world(), capsule, feet, velocity * frame);
        return feet;
    }
    KinematicCapsule capsule;  // 0.45 wide, 1.8 tall, floor steps of 0.5 ignored
};

// Frame lengths from a fast display's to a tenth of a second, at the racers' speed and well
// above it: the capsule ends in front of the wall, never in it or beyond it.
TEST_F(KinematicMoveTest, NoFrameLengthCarriesTheCapsuleThroughAWall) {
    for (const float frame : {1.0f / 240, 1.0f / 60, 1.0f / 30, 0.05f, 0.1f})
        for (const float speed : {10.0f, 25.0f, 60.0f}) {
            const Vec3 end = MoveFor(Vec3(0, 0, 0), Vec3(0, 0, speed), frame, 1.0f);
            EXPECT_LE(end.z, 4.5f - capsule.radius + 1e-3f) << frame << " s at " << speed;
            EXPECT_GT(end.z, 4.5f - capsule.radius - 0.05f) << frame << " s at " << speed;
            EXPECT_FLOAT_EQ(end.y, 0.0f);
        }
}

TEST_F(KinematicMoveTest, ADiagonalMoveSlidesAlongTheWallAndStopsInTheCorner) {
    const Vec3 along = MoveAndSlide(world(), capsule, Vec3(0, 0, 4.0f), Vec3(-1.0f, 0, 1.0f));
    EXPECT_NEAR(along.x, -1.0f, 1e-3f);  // all of the sideways part is kept
    EXPECT_LE(along.z, 4.5f - capsule.radius + 1e-3f);
    const Vec3 corner = MoveFor(Vec3(0, 0, 0), Vec3(7.0f, 0, 7.0f), 0.1f, 3.0f);
    EXPECT_NEAR(corner.x, 4.5f - capsule.radius, 0.05f);
    EXPECT_NEAR(corner.z, 4.5f - capsule.radius, 0.05f);
}

TEST_F(KinematicMoveTest, ACapsuleAgainstAWallMovesAlongItAndAwayFromIt) {
    const Vec3 resting = MoveFor(Vec3(0, 0, 0), Vec3(0, 0, 10.0f), 0.1f, 1.0f);
    const Vec3 along = MoveAndSlide(world(), capsule, resting, Vec3(-2.0f, 0, 0));
    EXPECT_NEAR(along.x, -2.0f, 1e-3f);
    const Vec3 back = MoveAndSlide(world(), capsule, resting, Vec3(0, 0, -2.0f));
    EXPECT_NEAR(back.z, resting.z - 2.0f, 1e-3f);
}

// Only what stands still and is solid stops the capsule: triggers and bodies are passed.
TEST_F(KinematicMoveTest, TriggersAndBodiesDoNotStopIt) {
    StaticBox("zone", Vec3(0, 1, 2), Vec3(4, 2, 1), true);
    Ball("ball", Vec3(0, 1, 3), 0.5f, true);
    Step();
    const Vec3 end = MoveAndSlide(world(), capsule, Vec3(0, 0, 0), Vec3(0, 0, 3.5f));
    EXPECT_NEAR(end.z, 3.5f, 1e-3f);
}

// The floor under the feet, and a kerb lower than the step height, are no walls.
TEST_F(KinematicMoveTest, TheFloorAndALowStepAreNoWalls) {
    StaticBox("kerb", Vec3(-3, 0.2f, 0), Vec3(1, 0.4f, 1), false);
    Step();
    const Vec3 end = MoveAndSlide(world(), capsule, Vec3(0, 0, 0), Vec3(-6.0f, 0, 0));
    EXPECT_NEAR(end.x, -6.0f, 1e-3f);
}

TEST_F(KinematicMoveTest, StaticBoundsSpanTheSolidStaticVolumes) {
    StaticBox("zone", Vec3(0, 0, 50), Vec3(1, 1, 1), true);  // a trigger is not part of it
    Vec3 min, max;
    ASSERT_TRUE(world().StaticBounds(min, max));
    EXPECT_NEAR(min.x, -20.0f, 0.1f);
    EXPECT_NEAR(max.z, 20.0f, 0.1f);
    EXPECT_NEAR(min.y, -1.0f, 0.1f);
    EXPECT_NEAR(max.y, 2.5f, 0.1f);
}

}  // namespace
}  // namespace physics_test
