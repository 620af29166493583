/*
 * Checks how a camera maps between world, viewport and screen points, the rays it casts, and the
 * lookup of the main camera. The fixture puts each camera on a new object in one scene with a size
 * of 800 by 600 pixels, so an expected screen point is the viewport point times that size. The
 * parameterised tests repeat their checks over several poses, perspective and orthographic, while
 * the plain tests use poses simple enough to work out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    // The default tag makes the camera a candidate for Camera::main(); a test that wants one the
    // lookup skips must pass another tag.
    Camera& MakeCamera(const Vec3& position, const Vec3& euler, const char* tag = "MainCamera") {
        GameObject& go = scene.CreateObject("camera");
        go.SetTag(tag);
        go.transform().SetPosition(position);
        go.transform().SetEulerAngles(euler);
        Camera& c = go.AddComponent<Camera>();
        c.pixelWidth = 800;
        c.pixelHeight = 600;
        return c;
    }

    Engine engine;
    // Must stay below engine: members are initialised in the order they are declared, and this
    // initialiser already calls into it.
    Scene& scene = engine.scenes().CreateScene("test");
};

struct Pose {
    Vec3 position;
    Vec3 euler;
    bool orthographic;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class CameraPoses : public CameraTest, public ::testing::WithParamInterface<Pose> {};

TEST_P(CameraPoses, PointStraightAheadIsTheViewportCentre) {
    Camera& c = MakeCamera(GetParam().position, GetParam().euler);
    c.orthographic = GetParam().orthographic;
    const Vec3 ahead = c.transform().position() + c.transform().forward() * 7.5f;
    // The z of a viewport point is the distance along the camera's forward axis in world units,
    // not a depth from 0 to 1, so 7.5 comes back in both projections.
    ExpectNear(c.WorldToViewportPoint(ahead), Vec3(0.5f, 0.5f, 7.5f));
    ExpectNear(c.WorldToScreenPoint(ahead), Vec3(400.0f, 300.0f, 7.5f), 1e-2f);
}

TEST_P(CameraPoses, ViewportAndWorldRoundTrip) {
    Camera& c = MakeCamera(GetParam().position, GetParam().euler);
    c.orthographic = GetParam().orthographic;
    for (const Vec3 v : {Vec3(0, 0, 1), Vec3(1, 1, 50), Vec3(0.25f, 0.8f, 3), Vec3(0.5f, 0.3f, 0.3f)}) {
        ExpectNear(c.WorldToViewportPoint(c.ViewportToWorldPoint(v)), v);
        const Vec3 s(v.x * 800, v.y * 600, v.z);
        ExpectNear(c.WorldToScreenPoint(c.ScreenToWorldPoint(s)), s, 1e-2f);
    }
}

TEST_P(CameraPoses, AgreesWithItsMatrices) {
    Camera& c = MakeCamera(GetParam().position, GetParam().euler);
    c.orthographic = GetParam().orthographic;
    const Mat4 viewProjection = c.projectionMatrix() * c.worldToCameraMatrix();
    for (const Vec3 v : {Vec3(0.1f, 0.2f, 5), Vec3(0.9f, 0.6f, 20), Vec3(0.5f, 0.5f, 2)}) {
        // The matrices give clip space, where x / w and y / w run from -1 to 1 across the view;
        // halving and adding 0.5 turns that into viewport units. A viewport x of 0.9 therefore
        // needs x / w = 0.8.
        const Vec4 clip = viewProjection * Vec4(c.ViewportToWorldPoint(v), 1.0f);
        EXPECT_GT(clip.w, 0.0f);
        EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, v.x, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, v.y, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraPoses,
                         ::testing::Values(Pose{Vec3(0), Vec3(0), false}, Pose{Vec3(3, 10, -8), Vec3(50, 0, 0), false},
                                           Pose{Vec3(-2, 1, 4), Vec3(28, -90, 0), false},
                                           Pose{Vec3(1, 2, 3), Vec3(10, 45, 5), true}));

TEST_F(CameraTest, KnownPoints) {
    Camera& c = MakeCamera(Vec3(0), Vec3(0));
    c.fieldOfView = 90.0f;
    c.SetAspect(1.0f);
    // At 90° the view's edges are at 45°: a point as far up as it is ahead is the top edge.
    ExpectNear(c.WorldToViewportPoint(Vec3(0, 4, 4)), Vec3(0.5f, 1.0f, 4.0f));
    ExpectNear(c.WorldToViewportPoint(Vec3(-4, 0, 4)), Vec3(0.0f, 0.5f, 4.0f));
    // +x is to the right.
    EXPECT_GT(c.WorldToViewportPoint(Vec3(1, 0, 4)).x, 0.5f);

    c.orthographic = true;
    // Half the height of the view, so with an aspect of 2 the half width is 10 and the point (10,
    // 5) is the top right corner at whatever depth.
    c.orthographicSize = 5.0f;
    c.SetAspect(2.0f);
    ExpectNear(c.WorldToViewportPoint(Vec3(10, 5, 3)), Vec3(1.0f, 1.0f, 3.0f));
    ExpectNear(c.ViewportToWorldPoint(Vec3(0, 0, 3)), Vec3(-10, -5, 3));

    // The aspect follows the pixel size unless set.
    c.ResetAspect();
    EXPECT_FLOAT_EQ(c.aspect(), 800.0f / 600.0f);
}

TEST_F(CameraTest, ViewportRayStartsOnTheNearPlane) {
    Camera& c = MakeCamera(Vec3(0, 5, 0), Vec3(0, 90, 0));
    const Ray centre = c.ViewportPointToRay(Vec3(0.5f, 0.5f, 0));
    // A yaw of 90 degrees turns forward from +z to +x, so the ray's origin lies nearClipPlane
    // along x from the camera, still at height 5.
    ExpectNear(centre.direction, Vec3(1, 0, 0));
    ExpectNear(centre.origin, Vec3(c.nearClipPlane, 5, 0));
    const Ray corner = c.ScreenPointToRay(Vec3(800, 600, 0));
    EXPECT_GT(corner.direction.y, 0.0f);
    // A point along the corner's ray must project back to that corner. Its z is left unchecked,
    // because 10 units along a slanted ray are less than 10 units of depth.
    const Vec3 along = c.WorldToViewportPoint(corner.GetPoint(10.0f));
    EXPECT_NEAR(along.x, 1.0f, 1e-4f);
    EXPECT_NEAR(along.y, 1.0f, 1e-4f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = MakeCamera(Vec3(0), Vec3(0), "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera(Vec3(0), Vec3(0));
    Camera& second = MakeCamera(Vec3(0), Vec3(0));
    EXPECT_EQ(Camera::main(), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The lookup has to follow the tag as it is now, not as it was when the camera was added.
    untagged.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &untagged);

    engine.Destroy(untagged.gameObject());
    // The lookup is checked after a step, so this says nothing about the moment between Destroy
    // and the step.
    engine.Step(0.01f);
    EXPECT_EQ(Camera::main(), nullptr);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &first);
}

}  // namespace
