// What the tree hands a drawing adapter: fill shapes, native size, texts, and widget tweens.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// `expected` is in the unit square of the picture, with y going up. In the cases below, origin 0
// and 1 mean left and right for a horizontal fill, and 0, 2 and 3 mean bottom, top and left for a
// radial one.
struct FillCase {
    const char* what;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    std::vector<Vec2> expected;
};

TEST(FillTest, TheShownPartOfThePictureFollowsMethodOriginAndAmount) {
    using M = Image::FillMethod;
    // Every ordered comparison with NaN is false, so a plain clamp can let it through. The case
    // expects it to draw nothing, as an amount of zero does.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A partial radial fill starts with the centre, then follows the border and takes in each
    // corner it passes. Three quarters clockwise from the left goes over the top-left, top-right
    // and bottom-right corners and stops at the bottom middle, six points in all. A full one drops
    // the centre and is just the four corners.
    const FillCase cases[] = {
        {"left half", M::Horizontal, 0, true, 0.5f, {{0, 0}, {0.5f, 0}, {0.5f, 1}, {0, 1}}},
        {"right quarter", M::Horizontal, 1, true, 0.25f, {{0.75f, 0}, {1, 0}, {1, 1}, {0.75f, 1}}},
        {"top part", M::Vertical, 1, true, 0.4f, {{0, 0.6f}, {1, 0.6f}, {1, 1}, {0, 1}}},
        {"empty", M::Horizontal, 0, true, 0.0f, {}},
        {"not a number", M::Radial360, 0, true, nan, {}},
        {"full radial is the whole quad", M::Radial360, 0, true, 1.0f, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"over one is full", M::Vertical, 0, true, 3.0f, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"quarter clockwise from the bottom", M::Radial360, 0, true, 0.25f, {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0.5f}}},
        {"quarter anticlockwise from the bottom", M::Radial360, 0, false, 0.25f,
         {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 0.5f}}},
        {"half clockwise from the top", M::Radial360, 2, true, 0.5f,
         {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}}},
        {"three quarters from the left", M::Radial360, 3, true, 0.75f,
         {{0.5f, 0.5f}, {0, 0.5f}, {0, 1}, {1, 1}, {1, 0}, {0.5f, 0}}},
    };
    for (const FillCase& c : cases) {
        Vec2 fan[Image::kMaxFanPoints];
        const std::size_t n = Image::FillFan(c.method, c.origin, c.clockwise, c.amount, fan);
        // Asserted before the loop, because the loop indexes both lists with `n`.
        ASSERT_EQ(n, c.expected.size()) << c.what;
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_NEAR(fan[i].x, c.expected[i].x, 1e-5f) << c.what << " point " << i;
            EXPECT_NEAR(fan[i].y, c.expected[i].y, 1e-5f) << c.what << " point " << i;
        }
    }
}

TEST(DrawingTest, AFilledImageDrawsOnlyItsShownPartInPixelsAndTexture) {
    UiTestScene s;
    RectTransform& r = s.Box("bar", nullptr, Vec2(0.0f), Vec2(200.0f, 20.0f));
    Image& bar = r.gameObject().AddComponent<Image>();
    auto texture = std::make_shared<Texture>("atlas", "", 256, 128);
    // The sprite covers u from 0 to 0.5 and v from 0.5 to 1 of the 256 by 128 texture. Showing a
    // quarter of it therefore ends at u 0.125.
    bar.sprite = std::make_shared<Sprite>("bar", texture, TextureRect{0, 64, 128, 64});
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.SetFillAmount(0.25f);
    const UiDrawList& list = s.ui().BuildDrawList();
    ASSERT_EQ(list.commands().size(), 1u);
    const UiDrawCommand& c = list.commands()[0];
    EXPECT_EQ(c.texture, texture.get());
    ASSERT_EQ(c.vertexCount, 4u);
    const UiVertex& lowerRight = list.vertices()[1];
    EXPECT_NEAR(lowerRight.position.x, 540 + 50, 1e-3f);  // a quarter of 200 from the left edge
    // Screen y grows downward, so the lower edge of the 20 px bar is 10 below the centre at 360.
    EXPECT_NEAR(lowerRight.position.y, 370, 1e-3f);
    EXPECT_NEAR(lowerRight.uv.x, 0.125f, 1e-5f);  // a quarter of the sprite's half of the texture
    EXPECT_NEAR(lowerRight.uv.y, 0.5f, 1e-5f);
    bar.SetFillAmount(0.0f);
    EXPECT_TRUE(s.ui().BuildDrawList().commands().empty());
}

TEST(DrawingTest, SetNativeSizeTakesTheSpritesPixels) {
    UiTestScene s;
    RectTransform& r = s.Box("icon", nullptr, Vec2(0.0f), Vec2(10.0f));
    Image& icon = r.gameObject().AddComponent<Image>();
    icon.SetNativeSize();  // no sprite: nothing
    EXPECT_EQ(r.sizeDelta, Vec2(10.0f));
    // The sprite is 48 by 32 inside a 64 by 64 texture, so the two sizes differ and the test can
    // tell which one was taken.
    icon.sprite = std::make_shared<Sprite>("key", std::make_shared<Texture>("t", "", 64, 64), TextureRect{0, 0, 48, 32});
    icon.SetNativeSize();
    EXPECT_EQ(r.size(), Vec2(48.0f, 32.0f));
    RectTransform& stretched = s.Place("bg", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Image& bg = stretched.gameObject().AddComponent<Image>();
    bg.sprite = icon.sprite;
    // This widget is stretched over its parent, so its size depends on its anchors as well as its
    // size delta. The resulting size is checked, not either of those.
    bg.SetNativeSize();
    EXPECT_EQ(stretched.size(), Vec2(48.0f, 32.0f));
}

TEST(DrawingTest, TextsAndRawImagesComeOutInSiblingOrderWithTheCanvasScale) {
    UiTestScene s;
    // Twice the 1280 by 720 of the other tests, so the canvas scale is 2 and a font size of 40
    // comes out as 80.
    s.ui().SetScreenSize(Vec2(2560.0f, 1440.0f));
    RectTransform& preview = s.Box("preview", nullptr, Vec2(0.0f), Vec2(300.0f));
    auto target = std::make_shared<Texture>("shopPreview", "", 512, 512);
    preview.gameObject().AddComponent<RawImage>().texture = target;
    RectTransform& caption = s.Box("caption", nullptr, Vec2(0, -200), Vec2(400, 60));
    Text& text = caption.gameObject().AddComponent<Text>();
    text.text = "COLLECT 100";
    text.fontSize = 40.0f;
    text.color = Color(1, 0, 0, 1);
    const UiDrawList& list = s.ui().BuildDrawList();
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_EQ(list.commands()[0].texture, target.get());
    const UiDrawCommand& t = list.commands()[1];
    EXPECT_EQ(t.kind, UiDrawCommand::Kind::Text);
    EXPECT_EQ(t.text, "COLLECT 100");
    EXPECT_FLOAT_EQ(t.fontSize, 80.0f);
    EXPECT_EQ(t.color, Color(1, 0, 0, 1));
    // A text with nothing to show adds no command; only the raw image is left.
    text.text.clear();
    EXPECT_EQ(s.ui().BuildDrawList().commands().size(), 1u);
}

TEST(UiTweensTest, AnchoredPositionColourAndFillReachTheirTargetsAndDieWithTheWidget) {
    UiTestScene s;
    RectTransform& panel = s.Box("keys", nullptr, Vec2(0, 135), Vec2(100.0f));
    Image& image = panel.gameObject().AddComponent<Image>();
    image.SetFillAmount(0.0f);
    UiTweens::AnchorPosY(panel, -50.0f, 1.0f);
    UiTweens::Fill(image, 0.8f, 0.5f);
    UiTweens::Color(image, Color(0, 0, 1, 0.5f), 0.5f);
    // Enough frames for the longest of the three tweens, which lasts 1 s.
    for (int i = 0; i < 70; ++i) s.Frame();
    EXPECT_NEAR(panel.anchoredPosition.y, -50.0f, 1e-3f);
    EXPECT_NEAR(image.fillAmount, 0.8f, 1e-5f);
    EXPECT_NEAR(image.color.b, 1.0f, 1e-5f);
    UiTweens::AnchorPos(panel, Vec2(300.0f, 0.0f), 1.0f);
    s.Frame();
    // Counts the new tween alone, so the three finished ones have already left the runner.
    EXPECT_EQ(s.engine.System<TweenRunner>().activeCount(), 1);
    // Destroyed one frame into a 1 s move. The count must fall to zero although the tween had most
    // of its time left.
    s.engine.Destroy(panel.gameObject());
    s.Frame();
    s.Frame();
    EXPECT_EQ(s.engine.System<TweenRunner>().activeCount(), 0);
}

}  // namespace
