// Where widgets land in the window: anchors, pivot, rotation, scale and the canvas's scaling.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// One row of the placement table. Positions and sizes use the canvas's upward y, while the
// expected centre uses the window's downward y, so a positive position.y makes the expected y
// smaller.
struct PlaceCase {
    const char* what;
    Vec2 anchorMin, anchorMax, position, size, pivot;
    float rotation;
    Vec2 expectedCentre;  // window pixels, y down
    Vec2 expectedSize;    // canvas units
};

class LayoutTable : public ::testing::TestWithParam<PlaceCase> {};

// The turn is set before the centre is asked for, so the answer includes it. The optional is
// asserted first because the next lines dereference it. size() is checked apart from the centre:
// it is the unrotated size, so a 100 by 50 box turned by 90 degrees still reports 100 by 50.
TEST_P(LayoutTable, TheRectangleLandsWhereItsAnchorsAndPivotSay) {
    const PlaceCase& c = GetParam();
    UiTestScene s;
    RectTransform& r = s.Place("w", nullptr, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);
    r.transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, c.rotation));
    const std::optional<Vec2> centre = s.ui().ScreenCenter(r.gameObject());
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, c.expectedCentre.x, 1e-3f) << c.what;
    EXPECT_NEAR(centre->y, c.expectedCentre.y, 1e-3f) << c.what;
    EXPECT_NEAR(r.size().x, c.expectedSize.x, 1e-3f) << c.what;
    EXPECT_NEAR(r.size().y, c.expectedSize.y, 1e-3f) << c.what;
}

// The rows assume a 1280 by 720 window at scale 1. Top right: the anchor is (1280, 0) in window
// pixels, the offset puts the pivot at (1270, 10), and half the size back from there gives (1220,
// 35). Where anchors are apart, size is added to the span between them: 1280 - 80 = 1200. Corner
// pivot: the centre lies (50, 25) from the pivot, a quarter turn makes that (-25, 50), and
// flipping y gives (615, 310). The last row takes off six full turns and must land on the same
// spot.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTable,
    ::testing::Values(
        PlaceCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}, 0, {640, 360}, {100, 50}},
        PlaceCase{"up is up", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {100, 50}, {0.5f, 0.5f}, 0, {640, 260}, {100, 50}},
        PlaceCase{"top right corner, pivot there", {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1}, 0, {1220, 35}, {100, 50}},
        PlaceCase{"bottom strip", {0, 0}, {1, 0}, {0, 0}, {0, 100}, {0.5f, 0}, 0, {640, 670}, {1280, 100}},
        PlaceCase{"stretched with margins", {0, 0}, {1, 1}, {0, 0}, {-80, -40}, {0.5f, 0.5f}, 0, {640, 360}, {1200, 680}},
        PlaceCase{"turned about a corner pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, 90, {615, 310}, {100, 50}},
        PlaceCase{"a wheel's thousands of degrees", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, 90 - 2160, {615, 310}, {100, 50}}));

TEST(LayoutTest, ChildrenFollowTheirParentsRectangleAndTurn) {
    UiTestScene s;
    RectTransform& wheel = s.Box("wheel", nullptr, Vec2(0.0f), Vec2(400.0f));
    // Anchored to the middle of the wheel's top edge, 200 above its centre, and moved down 50, so
    // the piece sits 150 above the centre.
    RectTransform& piece = s.Place("piece", &wheel.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -50}, {40, 40});
    EXPECT_NEAR(s.ui().ScreenCenter(piece.gameObject())->y, 360 - 150, 1e-3f);
    // Half a turn (plus full ones) puts the piece below the centre.
    wheel.transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 180.0f + 5 * 360.0f));
    const Vec2 centre = *s.ui().ScreenCenter(piece.gameObject());
    EXPECT_NEAR(centre.x, 640, 1e-2f);
    EXPECT_NEAR(centre.y, 360 + 150, 1e-2f);
}

TEST(LayoutTest, APieceWhoseWorldRotationIsResetStaysUprightOnATurningWheel) {
    UiTestScene s;
    RectTransform& wheel = s.Box("wheel", nullptr, Vec2(0.0f), Vec2(400.0f));
    RectTransform& piece = s.Place("piece", &wheel.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -50}, {80, 40});
    piece.gameObject().AddComponent<Image>();
    // The wheel is turned before the piece's world rotation is reset. In the other order the piece
    // would be carried round by the wheel's turn and end up tilted.
    wheel.transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, -2160.0f + 3 * 45.0f));
    piece.transform().SetRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    const UiDrawList& list = s.ui().BuildDrawList();
    // The wheel has no Image, so the piece's quad is the only command and the vertex indices below
    // belong to it.
    ASSERT_EQ(list.commands().size(), 1u);
    const auto& v = list.vertices();
    // Lower edge horizontal, left edge vertical, still 80 × 40.
    EXPECT_NEAR(v[0].position.y, v[1].position.y, 1e-3f);
    // Corners run from lower left (0) to lower right (1), with upper left at 3. Window y grows
    // downward, so the height is v[0] minus v[3].
    EXPECT_NEAR(v[0].position.x, v[3].position.x, 1e-3f);
    EXPECT_NEAR(v[1].position.x - v[0].position.x, 80.0f, 1e-3f);
    EXPECT_NEAR(v[0].position.y - v[3].position.y, 40.0f, 1e-3f);
}

// The pivot is the lower left corner, held at x = 640. The centre is 50 units from it, which scale
// 2 makes 100.
TEST(LayoutTest, ScaleFromTheTransformGrowsAboutThePivot) {
    UiTestScene s;
    RectTransform& r = s.Place("w", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0, 0});
    r.transform().SetLocalScale(Vec3(2.0f, 2.0f, 1.0f));
    EXPECT_NEAR(s.ui().ScreenCenter(r.gameObject())->x, 640 + 100, 1e-3f);
}

// A match of 0 follows the window's width, 1 its height, and values between blend the two.
struct ScaleCase {
    Vec2 window;
    float match;
    float expected;
};

// The expected values are ratios to 1280 by 720. The blend is geometric, not linear: 2560 by 720
// has ratios 2 and 1, and a match of 0.5 gives sqrt(2), not 1.5. In the same way 640 by 1440 has
// ratios 0.5 and 2, which cancel to 1. An empty window must give 1, so that no zero scale reaches
// the layout.
TEST(LayoutTest, TheCanvasScalesWithTheWindowBlendingWidthAndHeight) {
    const ScaleCase cases[] = {
        {{1280, 720}, 0.5f, 1.0f}, {{2560, 1440}, 0.5f, 2.0f}, {{2560, 720}, 0.0f, 2.0f},
        {{2560, 720}, 1.0f, 1.0f}, {{2560, 720}, 0.5f, std::sqrt(2.0f)}, {{640, 1440}, 0.5f, 1.0f},
        {{0, 0}, 0.5f, 1.0f},
    };
    for (const ScaleCase& c : cases) {
        Canvas canvas;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactorFor(c.window), c.expected, 1e-5f) << c.window.x << "x" << c.window.y;
    }
}

// Only the shorter side counts, measured against 720: 1080 by 2340 gives 1080 / 720 = 1.5, and the
// long side has no effect.
TEST(LayoutTest, ACanvasMatchingTheShortSideScalesAPhoneAlikeHeldEitherWay) {
    const std::pair<Vec2, float> cases[] = {
        {{1280, 720}, 1.0f}, {{720, 1280}, 1.0f}, {{1920, 1080}, 1.5f}, {{1080, 2340}, 1.5f}, {{800, 600}, 600.0f / 720.0f}};
    for (const auto& [window, expected] : cases) {
        Canvas canvas;
        canvas.matchShortSide = true;
        EXPECT_NEAR(canvas.ScaleFactorFor(window), expected, 1e-5f) << window.x << "x" << window.y;
    }
}

// A widget with a portrait place takes it while the window is taller than wide, and its own
// place back when the window turns again.
TEST(LayoutTest, APortraitPlaceRulesWhileTheWindowIsTallerThanWide) {
    UiTestScene s;
    // In the wide window the left edge is at 40 and half the width is 100, so the centre is at
    // 140.
    RectTransform& r = s.Place("button", nullptr, {0, 0.5f}, {0, 0.5f}, {40, 0}, {200, 80}, {0, 0.5f});
    r.portrait = RectTransform::Layout{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {300, 90}};
    EXPECT_NEAR(s.ui().ScreenCenter(r.gameObject())->x, 140, 1e-3f);
    s.ui().SetScreenSize(Vec2(720, 1280));
    const Vec2 upright = *s.ui().ScreenCenter(r.gameObject());
    EXPECT_NEAR(upright.x, 360, 1e-3f);
    EXPECT_NEAR(upright.y, 1280 - 20 - 45, 1e-3f);
    // The portrait layout replaces the live fields such as sizeDelta while it rules. The wide
    // layout therefore has to be kept aside, and the last check shows it coming back.
    EXPECT_EQ(r.sizeDelta, Vec2(300, 90));
    s.ui().SetScreenSize(Vec2(1280, 720));
    EXPECT_NEAR(s.ui().ScreenCenter(r.gameObject())->x, 140, 1e-3f);
    EXPECT_EQ(r.sizeDelta, Vec2(200, 80));
}

// A panel wider than the window less its margins shrinks about its centre, its contents with it;
// one that fits keeps its size.
TEST(LayoutTest, APanelThatFitsInItsParentShrinksToTheWindowKeepingItsMargins) {
    UiTestScene s;
    RectTransform& panel = s.Box("panel", nullptr, Vec2(0.0f), Vec2(1000, 400));
    panel.fitInParent = true;
    // The margin applies on both sides: 1280 - 48 leaves 1232, so the 1000 wide panel fits at
    // first. At 720 only 672 is left, which shrinks it by 0.672 in both directions, height
    // included.
    panel.fitMargin = Vec2(24, 24);
    // Anchor and pivot are both on the panel's right edge, so the button's right side must
    // coincide with the panel's at whatever scale the panel gets.
    RectTransform& button = s.Place("button", &panel.gameObject(), {1, 0.5f}, {1, 0.5f}, {0, 0}, {100, 50}, {1, 0.5f});
    EXPECT_NEAR(s.ui().ScreenRect(panel.gameObject())->max.x - s.ui().ScreenRect(panel.gameObject())->min.x, 1000, 1e-2f);
    s.ui().SetScreenSize(Vec2(720, 1280));
    const UiClipRect shrunk = *s.ui().ScreenRect(panel.gameObject());
    EXPECT_NEAR(shrunk.min.x, 24, 1e-2f);
    EXPECT_NEAR(shrunk.max.x, 720 - 24, 1e-2f);
    EXPECT_NEAR(shrunk.max.y - shrunk.min.y, 400 * 672.0f / 1000.0f, 1e-2f);
    EXPECT_NEAR(s.ui().ScreenRect(button.gameObject())->max.x, 720 - 24, 1e-2f) << "the contents shrink with it";
}

TEST(LayoutTest, AStretchedScreenFillsAResizedWindow) {
    UiTestScene s;
    RectTransform& screen = s.Place("screen", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Pinned by its own lower right corner to the screen's. Its centre is 50 units in from each
    // edge, or 100 pixels once the canvas scale is 2.
    RectTransform& corner = s.Place("corner", &screen.gameObject(), {1, 0}, {1, 0}, {0, 0}, {100, 100}, {1, 0});
    s.ui().SetScreenSize(Vec2(2560.0f, 1440.0f));
    const Vec2 centre = *s.ui().ScreenCenter(corner.gameObject());
    EXPECT_NEAR(centre.x, 2560 - 100, 1e-3f);  // 100 units at scale 2
    EXPECT_NEAR(centre.y, 1440 - 100, 1e-3f);
    // Size stays in canvas units: the doubled window is absorbed by the scale, so the stretched
    // screen is still 1280 wide.
    EXPECT_NEAR(screen.size().x, 1280.0f, 1e-3f);
}

TEST(LayoutTest, ReparentingAtRunTimeMovesTheWidgetIntoItsNewParent) {
    UiTestScene s;
    RectTransform& left = s.Box("left", nullptr, Vec2(-300, 0), Vec2(200.0f));
    RectTransform& right = s.Box("right", nullptr, Vec2(300, 0), Vec2(200.0f));
    RectTransform& notice = s.Box("notice", &left.gameObject(), Vec2(0.0f), Vec2(50.0f));
    EXPECT_NEAR(s.ui().ScreenCenter(notice.gameObject())->x, 340, 1e-3f);
    // Passing false keeps the placement relative to the parent rather than the place in the
    // window. The notice therefore jumps from the left box's centre, 640 - 300, to the right
    // one's, 640 + 300.
    notice.transform().SetParent(&right.transform(), false);
    EXPECT_NEAR(s.ui().ScreenCenter(notice.gameObject())->x, 940, 1e-3f);
}

// An inactive ancestor or a disabled canvas yields an empty optional, so callers must test the
// result before using it. The panel is switched back on before the canvas is disabled, so the
// second check depends on the canvas alone.
TEST(LayoutTest, HiddenWidgetsAreNotLaidOut) {
    UiTestScene s;
    RectTransform& panel = s.Box("panel", nullptr, Vec2(0.0f), Vec2(200.0f));
    RectTransform& child = s.Box("child", &panel.gameObject(), Vec2(0.0f), Vec2(50.0f));
    panel.gameObject().SetActive(false);
    EXPECT_FALSE(s.ui().ScreenCenter(child.gameObject()));
    panel.gameObject().SetActive(true);
    s.canvas->SetEnabled(false);
    EXPECT_FALSE(s.ui().ScreenCenter(child.gameObject()));
}

}  // namespace
