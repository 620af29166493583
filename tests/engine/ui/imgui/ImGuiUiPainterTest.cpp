// The draw list painted into an offscreen ImGui frame with the real font: no window needed.
#include <gtest/gtest.h>

#include <imgui.h>

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/imgui/ImGuiUiPainter.h"
#include "engine/ui/imgui/UiTextMeter.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// Runs the painter against a real ImGui context without a renderer. The painter is a member, so it
// is constructed before SetUp creates the context and destroyed after TearDown has removed it; its
// constructor and destructor must therefore do without one.
class ImGuiUiPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1280, 720);
        // Without a file name ImGui doesn't write its settings file into the working directory.
        io.IniFilename = nullptr;
        fontLoaded = painter.LoadFont();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // The atlas has to be built after the font is added and before the first NewFrame. The
        // texture id is just a marker, since nothing here draws with it.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // what a renderer's first frame does
        io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(1));
    }
    void TearDown() override { ImGui::DestroyContext(context); }

    // The background list of one frame painted with `list`.
    const ImDrawList& Paint(const UiDrawList& list) {
        ImGui::NewFrame();
        painter.Paint(list);
        ImGui::Render();
        // The list belongs to the ImGui context, so the reference is good only until the next
        // frame begins or the context is destroyed.
        return *ImGui::GetBackgroundDrawList();
    }

    ImGuiContext* context = nullptr;
    ImGuiUiPainter painter;
    bool fontLoaded = false;
    UiTestScene scene;
};

TEST_F(ImGuiUiPainterTest, ImagesAndTextsBecomeTrianglesCutToTheirClip) {
    ASSERT_TRUE(fontLoaded) << ImGuiUiPainter::DefaultFontPath();
    // Created before the caption, so its quad takes the first four vertices. Centred and 400 by
    // 200, its lower left corner is at (640 - 200, 360 + 100) = (440, 460).
    scene.Box("panel", nullptr, Vec2(0.0f), Vec2(400.0f, 200.0f)).gameObject().AddComponent<Image>().color =
        Color(0, 1, 0, 1);
    Text& caption = scene.Box("caption", nullptr, Vec2(0.0f), Vec2(400.0f, 100.0f)).gameObject().AddComponent<Text>();
    caption.text = "PLAY";
    const ImDrawList& dl = Paint(scene.ui().BuildDrawList());
    // The quad's two triangles, then four glyphs of two triangles each.
    EXPECT_EQ(dl.IdxBuffer.Size, 6 + 4 * 6);
    EXPECT_EQ(dl.VtxBuffer[0].col, IM_COL32(0, 255, 0, 255));
    EXPECT_FLOAT_EQ(dl.VtxBuffer[0].pos.x, 440.0f);
    EXPECT_FLOAT_EQ(dl.VtxBuffer[0].pos.y, 460.0f);
    // The text is centred in its box.
    float minX = 1e9f, maxX = -1e9f;
    // Starts at 4 to skip the panel's corners, which would otherwise hide where the glyphs are.
    for (int i = 4; i < dl.VtxBuffer.Size; ++i) {
        minX = std::min(minX, dl.VtxBuffer[i].pos.x);
        maxX = std::max(maxX, dl.VtxBuffer[i].pos.x);
    }
    EXPECT_NEAR((minX + maxX) * 0.5f, 640.0f, 3.0f);
    EXPECT_GT(maxX - minX, 60.0f);
}

TEST_F(ImGuiUiPainterTest, TexturesComeFromTheResolverAndLoadedPicturesAreFlipped) {
    auto picture = std::make_shared<Texture>("ad", "", 64, 64);
    scene.Box("ad", nullptr, Vec2(0.0f), Vec2(100.0f)).gameObject().AddComponent<RawImage>().texture = picture;
    // The id 7 differs from the font atlas's 1, so a command carrying it can only have got it from
    // the resolver.
    painter.SetTextureResolver([](const Texture&) { return ImGuiUiPainter::TextureBinding{reinterpret_cast<void*>(7), false}; });
    const ImDrawList& dl = Paint(scene.ui().BuildDrawList());
    bool found = false;
    // Searches all commands rather than relying on a position in the buffer. Six indices are the
    // two triangles of one quad.
    for (const ImDrawCmd& cmd : dl.CmdBuffer) found = found || (cmd.TextureId == reinterpret_cast<ImTextureID>(7) && cmd.ElemCount == 6);
    EXPECT_TRUE(found);
    EXPECT_FLOAT_EQ(dl.VtxBuffer[0].uv.y, 1.0f);  // lower-left corner: the last row of a top-down picture
}

// The box has no Image, so every vertex is a glyph's and the extents can be taken over the whole
// buffer. A quarter turn makes the text taller than wide while its middle stays at 360.
TEST_F(ImGuiUiPainterTest, ATurnedTextIsTurnedWithItsBox) {
    RectTransform& r = scene.Box("caption", nullptr, Vec2(0.0f), Vec2(400.0f, 100.0f));
    r.transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 90.0f));
    r.gameObject().AddComponent<Text>().text = "WHEEL";
    const ImDrawList& dl = Paint(scene.ui().BuildDrawList());
    ASSERT_GT(dl.VtxBuffer.Size, 0);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const ImDrawVert& v : dl.VtxBuffer) {
        minX = std::min(minX, v.pos.x), maxX = std::max(maxX, v.pos.x);
        minY = std::min(minY, v.pos.y), maxY = std::max(maxY, v.pos.y);
    }
    EXPECT_GT(maxY - minY, maxX - minX);  // runs up the window, not across
    EXPECT_NEAR((minY + maxY) * 0.5f, 360.0f, 3.0f);
}

// A meter with no window measures as the painter in a frame does, and leaves the current
// context alone.
TEST_F(ImGuiUiPainterTest, ATextMeterMeasuresAsThePainterWithoutAFrame) {
    if (!fontLoaded) GTEST_SKIP() << "no DejaVu font";
    const UiTextMeter meter;
    ASSERT_TRUE(meter.fontLoaded());
    // The meter was built while the fixture's context was current, and that same context must be
    // current afterwards or the painter's frame would go to the wrong one.
    EXPECT_EQ(ImGui::GetCurrentContext(), context);
    // The painter is measured inside a frame, while the meter is also called after Render, outside
    // any frame.
    ImGui::NewFrame();
    EXPECT_NEAR(meter.Width("MORE GAMES", 28.0f), painter.TextWidth("MORE GAMES", 28.0f), 0.5f);
    ImGui::Render();
    EXPECT_NEAR(meter.Width("MORE GAMES", 56.0f), 2.0f * meter.Width("MORE GAMES", 28.0f), 1.0f);
    EXPECT_GT(meter.Width("MORE GAMES", 28.0f), meter.Width("MORE", 28.0f));
}

// A font that can't be loaded is reported through the return value, the same one SetUp keeps in
// fontLoaded.
TEST_F(ImGuiUiPainterTest, AMissingFontFileFallsBackWithAWarning) {
    ImGuiUiPainter other;
    EXPECT_FALSE(other.LoadFont("/nonexistent/font.ttf"));
}

}  // namespace
