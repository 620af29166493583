/*
 * Checks raycasts and sphere overlaps against a few boxes and a ball at known places on one axis,
 * so the expected hits can be worked out by hand. The tests cover which volume wins, how filters
 * for triggers and layers change that, and whether queries see changes made without a step in
 * between.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using QueryTest = PhysicsTest;

TEST_F(QueryTest, RaycastFindsTheNearestSolidVolume) {
    StaticBox("far", Vec3(0, 0, 10), Vec3(2, 2, 2), false);
    StaticBox("near", Vec3(0, 0, 5), Vec3(2, 2, 2), false);
    StaticBox("zone", Vec3(0, 0, 2), Vec3(2, 2, 2), true);
    GameObject& ball = Ball("ball", Vec3(0, 0, 7.5f), 0.5f, true);
    RaycastHit hit;
    // The direction has length 2, yet the distance must come back in world units: the near box
    // spans z = 4 to 6, so its face is 4 away. The trigger at z = 1 to 3 is skipped by default.
    ASSERT_TRUE(world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 2), 100.0f, hit));
    EXPECT_EQ(hit.gameObject->name(), "near");
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, nullptr);

    QueryFilter withTriggers;
    withTriggers.hitTriggers = true;
    ASSERT_TRUE(world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 100.0f, hit, withTriggers));
    EXPECT_EQ(hit.gameObject->name(), "zone");

    // Starts past the near box, which ends at z = 6, so the ball's surface at z = 7 comes first.
    ASSERT_TRUE(world().Raycast(Vec3(0, 0, 6.5f), Vec3(0, 0, 1), 100.0f, hit));
    EXPECT_EQ(hit.gameObject, &ball);
    EXPECT_EQ(hit.rigidbody, ball.GetComponent<Rigidbody>());

    // Two misses: the nearest solid face is at 4, beyond the 3.5 limit, and a zero direction hits
    // nothing.
    EXPECT_FALSE(world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 3.5f, hit));
    EXPECT_FALSE(world().Raycast(Vec3(0, 0, 0), Vec3(0.0f), 100.0f, hit));

    QueryFilter noLayer2;
    noLayer2.layerMask = ~(1u << 2);
    // Fetches the near box again, as hit last held the ball. Moved to layer 2, whose bit the mask
    // clears, it lets the ray through to the ball.
    world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 100.0f, hit);
    hit.gameObject->SetLayer(2);
    ASSERT_TRUE(world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 100.0f, hit, noLayer2));
    EXPECT_EQ(hit.gameObject, &ball);
}

TEST_F(QueryTest, OverlapSphereListsEachTouchingVolumeOnce) {
    StaticBox("a", Vec3(0, 0, 0), Vec3(1, 1, 1), false);
    StaticBox("b", Vec3(1.5f, 0, 0), Vec3(1, 1, 1), true);
    StaticBox("c", Vec3(5, 0, 0), Vec3(1, 1, 1), false);
    std::vector<Collider*> found;
    // The sphere covers x = 0.2 to 1.4, so it reaches a (up to 0.5) and b (from 1.0), but not c
    // (from 4.5). b is a trigger and counts only with the filter below.
    EXPECT_EQ(world().OverlapSphere(Vec3(0.8f, 0, 0), 0.6f, found), 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().name(), "a");
    found.clear();
    QueryFilter all;
    all.hitTriggers = true;
    EXPECT_EQ(world().OverlapSphere(Vec3(0.8f, 0, 0), 0.6f, found, all), 2);
    EXPECT_EQ(found[1]->gameObject().name(), "b");
}

TEST_F(QueryTest, QueriesSeeVolumesAddedSinceTheLastStep) {
    StaticBox("wall", Vec3(0, 0, 3), Vec3(4, 4, 1), false);
    RaycastHit hit;
    // No step has run yet, so the query itself must pick up the new wall.
    EXPECT_TRUE(world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 10.0f, hit));
    GameObject& moved = StaticBox("moved", Vec3(0, 0, 8), Vec3(4, 4, 1), false);
    Step();
    moved.transform().SetPosition(Vec3(0, 0, 1.5f));
    // Makes the new position visible to queries without a step. The moved box now starts at z = 1,
    // ahead of the wall at 2.5.
    world().SyncTransforms();
    ASSERT_TRUE(world().Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 10.0f, hit));
    EXPECT_EQ(hit.gameObject, &moved);
}

}  // namespace
}  // namespace physics_test
