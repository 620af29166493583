// What the tree hands a drawing adapter: fill shapes, native size, texts, and widget tweens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <limits>
#include <vector>

#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// Points are in the unit square of the picture, with (0, 0) at the lower left and y upwards. Their
// order matters, since they are compared one by one.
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
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A partial radial fill starts with the centre and then follows the border. For Radial360
    // origin 0 is the bottom, 2 the top and 3 the left, so a clockwise quarter from the bottom
    // runs from (0.5, 0) through the corner (0, 0) to (0, 0.5). A full fill drops the centre and
    // gives the four corners, an amount above one counts as full, and zero or not-a-number gives
    // no points.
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
        // Stops at a wrong count, because the loop below indexes the expected points with n.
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
    // The sprite covers half the texture's width and half its height, which keeps positions in the
    // picture apart from positions in the texture.
    bar.sprite = std::make_shared<Sprite>("bar", texture, TextureRect{0, 64, 128, 64});
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.SetFillAmount(0.25f);
    const UiDrawList& list = s.ui().BuildDrawList();
    ASSERT_EQ(list.commands().size(), 1u);
    const UiDrawCommand& c = list.commands()[0];
    EXPECT_EQ(c.texture, texture.get());
    ASSERT_EQ(c.vertexCount, 4u);
    // The fan starts at the lower left, so index 1 is the lower right corner. Window y grows
    // downwards: the bar is centred on 360 and 20 high, which puts its lower edge at 370.
    const UiVertex& lowerRight = list.vertices()[1];
    EXPECT_NEAR(lowerRight.position.x, 540 + 50, 1e-3f);  // a quarter of 200 from the left edge
    EXPECT_NEAR(lowerRight.position.y, 370, 1e-3f);
    EXPECT_NEAR(lowerRight.uv.x, 0.125f, 1e-5f);  // a quarter of the sprite's half of the texture
    // The sprite begins 64 pixels into a texture 128 high, and 64 / 128 = 0.5.
    EXPECT_NEAR(lowerRight.uv.y, 0.5f, 1e-5f);
    // With nothing to show, no command is issued at all, rather than one without vertices.
    bar.SetFillAmount(0.0f);
    EXPECT_TRUE(s.ui().BuildDrawList().commands().empty());
}

// The vertical extent (window pixels) of a drawn fan.
std::pair<float, float> Rows(const UiDrawList& list, const UiDrawCommand& c) {
    // The starting values are the wrong way round on purpose, so the first vertex replaces both.
    // The top is the smaller number, as window y grows downwards.
    float top = std::numeric_limits<float>::max(), bottom = -top;
    for (std::uint32_t i = 0; i < c.vertexCount; ++i) {
        top = std::min(top, list.vertices()[c.firstVertex + i].position.y);
        bottom = std::max(bottom, list.vertices()[c.firstVertex + i].position.y);
    }
    return {top, bottom};
}

// A button face on its darker lower edge: held down, the edge goes and the face (caption with
// it) sits where the edge was; not interactable, the same shapes grey and half transparent.
TEST(DrawingTest, AButtonLookHasAnEdgeThatItsFaceSinksOntoWhenHeld) {
    UiTestScene s;
    RectTransform& r = s.Box("button", nullptr, Vec2(0.0f), Vec2(200.0f, 100.0f));
    Image& face = r.gameObject().AddComponent<Image>();
    face.color = Color(0.2f, 0.8f, 0.3f, 1.0f);
    face.cornerRadius = 0.18f;
    // A share of the height: 0.1 of 100 units makes an edge of 10 pixels. The whole button spans
    // 310 to 410, so the raised face ends at 400.
    face.depth = 0.1f;
    Button& button = r.gameObject().AddComponent<Button>();
    RectTransform& caption = s.Place("caption", &r.gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    caption.gameObject().AddComponent<Text>().text = "GO";
    // The lambda returns a copy of the draw list, so building the next one does not change the one
    // under examination.
    const auto draw = [&] { return s.ui().BuildDrawList(); };
    UiDrawList list = draw();
    ASSERT_EQ(list.commands().size(), 4u);  // edge, face, light line, caption
    const auto [edgeTop, edgeBottom] = Rows(list, list.commands()[0]);
    const auto [faceTop, faceBottom] = Rows(list, list.commands()[1]);
    EXPECT_NEAR(edgeTop, 310, 1e-3f);
    EXPECT_NEAR(edgeBottom, 410, 1e-3f);
    EXPECT_NEAR(faceTop, 310, 1e-3f);
    EXPECT_NEAR(faceBottom, 400, 1e-3f);
    EXPECT_LT(list.commands()[0].color.g, face.color.g) << "the edge is darker";
    EXPECT_GT(list.commands()[1].vertexCount, 4u) << "rounded corners";
    // Vertex 3 is the upper left corner of the caption. It is kept for comparison with the held
    // state, where the caption must have moved down by the same 10 pixels as the face.
    const float captionTop = list.vertices()[list.commands()[3].firstVertex + 3].position.y;

    // The held face starts at 320, so 315 lies above what is drawn. The release at that spot must
    // still count as a click.
    s.Press(Vec2(640, 315));  // near the top: still the button's while it is down
    list = draw();
    ASSERT_EQ(list.commands().size(), 3u) << "no edge while held";
    // Without the edge the indices move down by one: the face is command 0 and the caption command
    // 2.
    const auto [heldTop, heldBottom] = Rows(list, list.commands()[0]);
    EXPECT_NEAR(heldTop, 320, 1e-3f);
    EXPECT_NEAR(heldBottom, 410, 1e-3f);
    EXPECT_NEAR(list.vertices()[list.commands()[2].firstVertex + 3].position.y, captionTop + 10, 1e-3f);
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    s.Release(Vec2(640, 315));
    EXPECT_EQ(clicks, 1);

    button.interactable = false;
    // The edge is back after the release, so the face is command 1 and the caption command 3
    // again.
    list = draw();
    const Color dimmed = list.commands()[1].color;
    EXPECT_NEAR(dimmed.a, 0.5f, 1e-5f);
    // Green and red differ by 0.8 - 0.2 = 0.6 in the normal face; dimmed they may differ by less
    // than 0.12.
    EXPECT_LT(dimmed.g - dimmed.r, 0.2f * (face.color.g - face.color.r)) << "desaturated, not another colour";
    EXPECT_NEAR(list.commands()[3].color.a, 0.5f, 1e-5f) << "the caption too";
}

TEST(DrawingTest, SetNativeSizeTakesTheSpritesPixels) {
    UiTestScene s;
    RectTransform& r = s.Box("icon", nullptr, Vec2(0.0f), Vec2(10.0f));
    Image& icon = r.gameObject().AddComponent<Image>();
    icon.SetNativeSize();  // no sprite: nothing
    EXPECT_EQ(r.sizeDelta, Vec2(10.0f));
    // The sprite is smaller than its texture, so a size taken from the 64 × 64 texture would be
    // noticed.
    icon.sprite = std::make_shared<Sprite>("key", std::make_shared<Texture>("t", "", 64, 64), TextureRect{0, 0, 48, 32});
    icon.SetNativeSize();
    EXPECT_EQ(r.size(), Vec2(48.0f, 32.0f));
    // Anchored to all four corners of its parent, so its size also depends on the parent. The
    // check therefore uses size(), not sizeDelta.
    RectTransform& stretched = s.Place("bg", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Image& bg = stretched.gameObject().AddComponent<Image>();
    bg.sprite = icon.sprite;
    bg.SetNativeSize();
    EXPECT_EQ(stretched.size(), Vec2(48.0f, 32.0f));
}

TEST(DrawingTest, TextsAndRawImagesComeOutInSiblingOrderWithTheCanvasScale) {
    UiTestScene s;
    // Twice the 1280 × 720 the layout is written for, so the canvas scale is 2 and a font size of
    // 40 comes out as 80.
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
    // An empty text issues no command, which leaves the raw image alone in the list.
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
    // 70 frames of a sixtieth of a second are about 1.17 s, longer than the longest of the three
    // tweens.
    for (int i = 0; i < 70; ++i) s.Frame();
    EXPECT_NEAR(panel.anchoredPosition.y, -50.0f, 1e-3f);
    EXPECT_NEAR(image.fillAmount, 0.8f, 1e-5f);
    EXPECT_NEAR(image.color.b, 1.0f, 1e-5f);
    UiTweens::AnchorPos(panel, Vec2(300.0f, 0.0f), 1.0f);
    s.Frame();
    // A count of one shows that the three finished tweens are gone and just the new one runs.
    EXPECT_EQ(s.engine.System<TweenRunner>().activeCount(), 1);
    // The tween has nearly its whole second left. If the count reaches zero within two frames, it
    // ended because its widget went, not because its time was up.
    s.engine.Destroy(panel.gameObject());
    s.Frame();
    s.Frame();
    EXPECT_EQ(s.engine.System<TweenRunner>().activeCount(), 0);
}

}  // namespace
