/*
 * Draws small scenes through the OpenGL backend into a real window on a virtual X display, then
 * reads the screen back and checks colours and frame counters. One window serves the whole suite,
 * while each test gets a new engine, scene and backend. A test builds its scene with the fixture's
 * helpers and calls Frame(), which steps the engine and stores the pixels that At() then samples,
 * so At() means nothing before the first Frame(). Without an X server the tests are skipped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/detail/GlApi.h"
#include "engine/render/gl/detail/GlShaderProgram.h"
#include "engine/render/gl/detail/GlShaderSources.h"
#include "engine/window/Window.h"
#include "tests/support/XvfbDisplay.h"

using namespace engine;

namespace {

// The size asked of the window. Later steps use the drawable size the window reports, since a
// window system may grant another.
constexpr int kW = 320, kH = 240;

// Channels run from 0 to 255; alpha is dropped.
struct Pixel {
    int r, g, b;
};

// Engine, scene and backend live for one test, the window for the suite, so the window is deleted
// only after the last engine is gone. Settings held in statics are put back by the destructor.
class GlRenderBackendTest : public ::testing::Test {
protected:
    // Leaves two different traces for SetUp(): without a display both statics stay empty and tests
    // skip; with a display but no window, the reason is kept and every test fails with it.
    static void SetUpTestSuite() {
        const auto& display = testing_support::XvfbDisplay::Shared();
        if (!display.ok()) return;
        display.UseInThisProcess();
        WindowSettings settings;
        settings.width = kW;
        settings.height = kH;
        // Present() need not wait for a screen refresh.
        settings.vsync = false;
        std::string error;
        // Released into a raw static pointer, so TearDownTestSuite() has to delete it.
        window_ = Window::Open(settings, error).release();
        if (!window_) openError_ = error;
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }

    void SetUp() override {
        const auto& display = testing_support::XvfbDisplay::Shared();
        // Asked before the window check: a null window is expected without a display and an error
        // with one.
        if (!display.ok()) GTEST_SKIP() << "no X server for the window tests: " << display.why();
        ASSERT_NE(window_, nullptr) << openError_;
        std::string error;
        auto gl = GlRenderBackend::Create(error);
        ASSERT_NE(gl, nullptr) << error;
        // Taken before the move below. From then on the render system owns the backend and this
        // pointer only looks at it.
        backend = gl.get();
        backend->SetScreenSize(window_->drawableWidth(), window_->drawableHeight());
        backend->SetParticleSource(&engine.System<AnimSystem>());
        engine.System<RenderSystem>().SetBackend(std::move(gl));
        engine.System<RenderSystem>().SetScreenSize(window_->drawableWidth(), window_->drawableHeight());
    }
    // Ambient light, fog and skybox are static, so without this one test's values would colour the
    // next test's frame.
    ~GlRenderBackendTest() override { RenderSettings::Reset(); }

    // A camera at (0, 0, −5) looking along +z, clearing to `background`.
    Camera& AddCamera(const Color& background, float depth = 0.0f) {
        Camera& c = scene.CreateObject("camera").AddComponent<Camera>();
        c.transform().SetPosition(Vec3(0, 0, -5));
        c.clearFlags = CameraClearFlags::SolidColor;
        c.backgroundColor = background;
        // Cameras of lower depth draw first; the tests with two cameras rely on it.
        c.depth = depth;
        return c;
    }
    // The colour goes into a property block, not a material of its own, so boxes of different
    // colours can still share a draw call. The primitive has sides of 1: at the default size a box
    // at the origin spans −1 to 1, its near face 4 from the camera.
    MeshRenderer& AddBox(const Vec3& at, const Color& color, float size = 2.0f) {
        MeshRenderer& m = scene.CreateObject("box").AddComponent<MeshRenderer>(PrimitiveType::Box);
        m.transform().SetPosition(at);
        m.transform().SetLocalScale(Vec3(size));
        MaterialPropertyBlock block;
        block.SetColor(Material::kColorId, color);
        m.SetPropertyBlock(block);
        return m;
    }
    // A light shining along +z, onto the faces the camera sees.
    void AddLight() { scene.CreateObject("light").AddComponent<Light>(); }

    // Draws one frame and reads it back.
    void Frame() {
        engine.Step(1.0f / 60);
        int w = 0, h = 0;
        // Read before Present(), because the back buffer's content is undefined after a swap.
        ASSERT_TRUE(backend->ReadScreen(pixels, w, h));
        ASSERT_EQ(w, window_->drawableWidth());
        ASSERT_EQ(h, window_->drawableHeight());
        width = w;
        window_->Present();
    }
    // (x, y) from the top-left, as fractions of the screen.
    Pixel At(float fx, float fy) const {
        const int h = static_cast<int>(pixels.size() / 4 / static_cast<std::size_t>(width));
        // Scaling by size minus one keeps 1.0 on the last row or column. At 320 × 240, At(0.5,
        // 0.5) gives row 119 (from 119.5) and column 159, so the index is (119 × 320 + 159) × 4 =
        // 152956.
        const std::size_t i = (static_cast<std::size_t>(fy * static_cast<float>(h - 1)) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(fx * static_cast<float>(width - 1))) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    static inline Window* window_ = nullptr;
    static inline std::string openError_;

    Engine engine;
    // Declared after the engine because its initialiser uses it; members are built in that order.
    Scene& scene = engine.scenes().CreateScene("test");
    GlRenderBackend* backend = nullptr;
    std::vector<std::uint8_t> pixels;
    int width = 0;
};

TEST_F(GlRenderBackendTest, ALitBoxOnTheBackgroundColour) {
    AddCamera(Color(1, 0, 0, 1));
    AddBox(Vec3(0), Color(1, 1, 1, 1));
    AddLight();
    Frame();
    // The corner sample lies outside the box and must keep the exact clear colour, while the lit
    // face is only held to nearly white.
    const Pixel centre = At(0.5f, 0.5f), corner = At(0.02f, 0.02f);
    EXPECT_GT(centre.r, 240);
    EXPECT_GT(centre.g, 240);
    EXPECT_GT(centre.b, 240);
    EXPECT_EQ(corner.r, 255);
    EXPECT_EQ(corner.g, 0);
    EXPECT_EQ(backend->lastFrameStats().instances, 1);
}

TEST_F(GlRenderBackendTest, WithoutLightOnlyTheAmbientLights) {
    AddCamera(Color(0, 0, 0, 1));
    AddBox(Vec3(0), Color(1, 1, 1, 1));
    RenderSettings::ambientLight = Color(0.5f, 0.5f, 0.5f, 1.0f);
    Frame();
    // White under half ambient is 0.5 × 255 = 127.5.
    EXPECT_NEAR(At(0.5f, 0.5f).g, 128, 3);
}

TEST_F(GlRenderBackendTest, RepeatedMeshesAreOneDrawCallAndOffScreenOnesAreCulled) {
    AddCamera(Color(0, 0, 0, 1));
    AddLight();
    // Ten columns from x = −4.5 to 4.5 and five rows from y = −2 to 2, all 10 in front of the
    // camera.
    for (int i = 0; i < 50; ++i) AddBox(Vec3(static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 2.0f, 5), Color(0, 1, 0, 1), 0.5f);
    AddBox(Vec3(0, 0, -50), Color(1, 0, 0, 1));  // behind the camera
    Frame();
    const auto& stats = backend->lastFrameStats();
    // The 51 boxes split into 50 drawn and 1 culled, and the culled one must not count as an
    // instance.
    EXPECT_EQ(stats.instances, 50);
    EXPECT_EQ(stats.culled, 1);
    EXPECT_EQ(stats.drawCalls, 1);
}

// A model of many triangles a few pixels across is drawn with its coarse twin; near, in full.
TEST_F(GlRenderBackendTest, SmallFarModelsAreDrawnWithFewerTriangles) {
    AddCamera(Color(0, 0, 0, 1));
    AddLight();
    auto model = std::make_shared<const Mesh>(Mesh::BuildPrimitive(PrimitiveType::Sphere));
    const long full = model->triangleCount();
    MeshRenderer& m = scene.CreateObject("model").AddComponent<MeshRenderer>(model);
    m.transform().SetPosition(Vec3(0, 0, 150));  // about two pixels across
    Frame();
    EXPECT_EQ(backend->lastFrameStats().instances, 1);
    EXPECT_GT(backend->lastFrameStats().triangles, 0);
    // Fewer than half the triangles, without fixing how coarse the twin is.
    EXPECT_LT(backend->lastFrameStats().triangles * 2, full);
    // The same renderer comes near again, so the choice of mesh has to be made anew each frame.
    m.transform().SetPosition(Vec3(0, 0, 0));
    Frame();
    EXPECT_EQ(backend->lastFrameStats().triangles, full);
    EXPECT_GT(At(0.5f, 0.5f).r, 100);
}

TEST_F(GlRenderBackendTest, SeeThroughThingsBlendBackToFront) {
    AddCamera(Color(0, 0, 0, 1));
    RenderSettings::ambientLight = Color(1.0f);
    // Listed near first: drawing in list order would put the far red over the near green.
    AddBox(Vec3(0, 0, 0), Color(0, 1, 0, 0.5f));
    // Larger and farther back: it spans z = 1 to 5, behind the near box.
    AddBox(Vec3(0, 0, 3), Color(1, 0, 0, 0.5f), 4.0f);
    Frame();
    const Pixel centre = At(0.5f, 0.5f);
    // Red then green over it: green half, red a quarter.
    EXPECT_NEAR(centre.g, 128, 6);
    // Red over black gives 128, and half-clear green over that halves it to 64. The wrong order
    // would swap the two values. The sums count one blended face for each box.
    EXPECT_NEAR(centre.r, 64, 6);
}

TEST_F(GlRenderBackendTest, AFadeMaterialIsSeeThroughAtFullAlpha) {
    AddCamera(Color(0, 0, 1, 1));
    RenderSettings::ambientLight = Color(1.0f);
    MeshRenderer& wall = AddBox(Vec3(0), Color(1, 1, 1, 0.4f));
    wall.SetSharedMaterial(std::make_shared<Material>("mat_fade", "Legacy/Fade"));
    Frame();
    const Pixel centre = At(0.5f, 0.5f);
    // Red is 0.4 × 255 = 102, where an opaque wall would give 255. Blue gets 0.4 from the wall and
    // 0.6 from the background, so it stays full.
    EXPECT_NEAR(centre.r, 102, 6);
    EXPECT_NEAR(centre.b, 255, 2);
}

TEST_F(GlRenderBackendTest, CamerasDrawInTheirViewportRectangles) {
    AddCamera(Color(1, 0, 0, 1));
    Camera& right = AddCamera(Color(0, 0, 1, 1), 1.0f);
    // Left, bottom, width and height as fractions: the right half. Drawn second, this camera must
    // also clear only its own rectangle, or the red on the left would be lost.
    right.rect = Vec4(0.5f, 0.0f, 0.5f, 1.0f);
    Frame();
    EXPECT_EQ(At(0.25f, 0.5f).r, 255);
    EXPECT_EQ(At(0.25f, 0.5f).b, 0);
    EXPECT_EQ(At(0.75f, 0.5f).b, 255);
    EXPECT_EQ(At(0.75f, 0.5f).r, 0);
}

TEST_F(GlRenderBackendTest, ACameraDrawsIntoARenderTextureAUserShows) {
    // The preview camera looks at a green box from its own place, into a texture...
    auto preview = std::make_shared<RenderTexture>("preview", 64, 64);
    // The depth of −1 fills the texture before the main camera draws the sprite that shows it.
    Camera& previewCamera = AddCamera(Color(1, 0, 1, 1), -1.0f);
    previewCamera.targetTexture = preview;
    // Far to the side, so that the main camera does not see the preview's box directly.
    previewCamera.transform().SetPosition(Vec3(100, 0, -5));
    RenderSettings::ambientLight = Color(1.0f);
    AddBox(Vec3(100, 0, 0), Color(0, 1, 0, 1));
    // ... which a sprite in front of the main camera shows.
    AddCamera(Color(0, 0, 0, 1));
    SpriteRenderer& shown = scene.CreateObject("shown").AddComponent<SpriteRenderer>();
    shown.sprite = Sprite::FromTexture(preview);
    shown.size = Vec2(4.0f, 4.0f);
    Frame();
    EXPECT_NE(backend->NativeTexture(*preview), 0u);
    // The edge sample is above the box but still on the sprite.
    const Pixel centre = At(0.5f, 0.5f), edge = At(0.5f, 0.22f);
    EXPECT_GT(centre.g, 240);  // the box
    EXPECT_LT(centre.r, 16);
    EXPECT_GT(edge.r, 240);  // the preview's magenta background around it
    EXPECT_GT(edge.b, 240);
}

TEST_F(GlRenderBackendTest, TheSkyIsAGradientFromTheSkyMaterial) {
    Camera& c = AddCamera(Color(0, 0, 0, 1));
    c.clearFlags = CameraClearFlags::Skybox;
    auto sky = std::make_shared<Material>("sky", "Skybox");
    sky->SetColor("_TopColor", Color(0, 0, 1, 1));
    sky->SetColor("_HorizonColor", Color(1, 1, 1, 1));
    sky->SetColor("_BottomColor", Color(0, 1, 0, 1));
    RenderSettings::skybox = sky;
    Frame();
    const Pixel top = At(0.5f, 0.0f), middle = At(0.5f, 0.5f), bottom = At(0.5f, 1.0f);
    // Between white and blue only red and green fall, so the gap between blue and red measures the
    // top colour's share: 40 of 255 is about 16%. The bottom check does the same with green.
    EXPECT_GT(top.b, top.r + 40);
    // The horizon, leaning a little towards the top colour half-way up the view.
    EXPECT_GT(middle.r, 200);
    EXPECT_GT(middle.b, 240);
    EXPECT_GT(bottom.g, bottom.r + 40);
}

// A camera looking down on the track sees no sky above the horizon: the view's height still
// grades it from the bottom colour up to the top one.
TEST_F(GlRenderBackendTest, TheSkySeenFromAboveIsStillAGradient) {
    Camera& c = AddCamera(Color(0, 0, 0, 1));
    c.clearFlags = CameraClearFlags::Skybox;
    // Pitched 40 degrees down, which takes the horizon out of view.
    c.transform().SetEulerAngles(Vec3(40.0f, 0.0f, 0.0f));
    auto sky = std::make_shared<Material>("sky", "Skybox");
    sky->SetColor("_TopColor", Color(0, 0, 1, 1));
    sky->SetColor("_BottomColor", Color(1, 0.6f, 0.4f, 1));
    RenderSettings::skybox = sky;
    Frame();
    const Pixel top = At(0.5f, 0.0f), bottom = At(0.5f, 1.0f);
    // Top and bottom are compared with each other, as no exact shade is promised here. The pure
    // colours differ by 153 in blue.
    EXPECT_GT(top.b, bottom.b + 40);
    EXPECT_GT(bottom.r, top.r + 40);
}

TEST_F(GlRenderBackendTest, FogFadesFarThingsToTheFogColour) {
    AddCamera(Color(0, 0, 0, 1));
    RenderSettings::ambientLight = Color(1.0f);
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = Color(0, 0, 1, 1);
    RenderSettings::fogStartDistance = 0.0f;
    RenderSettings::fogEndDistance = 8.0f;
    AddBox(Vec3(0, 0, -1), Color(1, 0, 0, 1));  // its face is 3 from the camera: 5/8 red
    Frame();
    const Pixel centre = At(0.5f, 0.5f);
    // Linear fog leaves (8 − 3) / 8 = 0.625 of the box's colour: 0.625 × 255 ≈ 159 red and 0.375 ×
    // 255 ≈ 96 blue.
    EXPECT_NEAR(centre.r, 159, 8);
    EXPECT_NEAR(centre.b, 96, 8);
}

TEST_F(GlRenderBackendTest, ParticlesAreDrawnAsDiscs) {
    AddCamera(Color(0, 0, 0, 1));
    ParticleSystem& p = scene.CreateObject("sparks").AddComponent<ParticleSystem>();
    p.startColor = Color(1, 1, 0, 1);
    p.startSpeed = 0.0f;
    p.shapeRadius = 0.0f;
    p.startSize = 3.0f;
    p.rateOverTime = 0.0f;
    // With no emission rate this is the only particle, and zero speed and radius hold it at the
    // origin, in the middle of the screen.
    p.Emit(1);
    Frame();
    EXPECT_EQ(backend->lastFrameStats().particles, 1);
    const Pixel centre = At(0.5f, 0.5f);
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(centre.g, 200);
    EXPECT_LT(centre.b, 30);
}

TEST_F(GlRenderBackendTest, AMeshCarriesItsOwnColoursTintedByTheRenderer) {
    AddCamera(Color(0, 0, 0, 1));
    auto mesh = std::make_shared<Mesh>(Mesh::BuildPrimitive(PrimitiveType::Box));
    // Green everywhere first; the loop then turns the corners with positive x red.
    mesh->colors.assign(mesh->vertices.size(), Color(0, 1, 0, 1));
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i)
        if (mesh->vertices[i].x > 0.0f) mesh->colors[i] = Color(1, 0, 0, 1);  // the right-hand faces' corners
    RenderSettings::ambientLight = Color(1, 1, 1, 1);
    MeshRenderer& m = scene.CreateObject("model").AddComponent<MeshRenderer>(std::shared_ptr<const Mesh>(mesh));
    m.transform().SetLocalScale(Vec3(2.0f));
    Frame();
    // The face towards the camera blends green (left) into red (right).
    const Pixel left = At(0.42f, 0.5f), right = At(0.58f, 0.5f);
    EXPECT_GT(left.g, left.r);
    EXPECT_GT(right.r, right.g);
    EXPECT_LT(left.b, 10);

    MaterialPropertyBlock half;
    half.SetColor(Material::kColorId, Color(0.5f, 0.5f, 0.5f, 1));
    m.SetPropertyBlock(half);
    Frame();
    // Half the tint should halve the green; 0.6 leaves room for rounding. `left` is a copy from
    // the earlier frame, so the new read-back does not change it.
    EXPECT_LT(At(0.42f, 0.5f).g, left.g * 0.6);
}

// Counts the bright (text) and near-black (outline) pixels in the middle of the screen.
struct TextPixels {
    // Counts sample points on a grid, not every pixel.
    int bright = 0, dark = 0;
};

TEST_F(GlRenderBackendTest, WorldTextsFaceTheCameraWithAnOutline) {
    AddCamera(Color(0.2f, 0.4f, 0.8f, 1));
    TextMesh& text = scene.CreateObject("label").AddComponent<TextMesh>("X3");
    text.size = 1.5f;
    text.color = Color(1, 1, 0, 1);
    auto count = [this] {
        TextPixels p;
        for (float y = 0.3f; y <= 0.7f; y += 0.01f)
            for (float x = 0.3f; x <= 0.7f; x += 0.01f) {
                const Pixel c = At(x, y);
                // The background, about (51, 102, 204), passes neither test, so it adds to neither
                // count.
                if (c.r > 200 && c.g > 200 && c.b < 80) ++p.bright;
                if (c.r < 40 && c.g < 40 && c.b < 40) ++p.dark;
            }
        return p;
    };
    Frame();
    // No glyphs for a visible text is taken to mean that no font was found.
    if (!backend->lastFrameStats().glyphs) GTEST_SKIP() << "no DejaVu font on this machine";
    EXPECT_EQ(backend->lastFrameStats().glyphs, 2);
    const TextPixels facing = count();
    EXPECT_GT(facing.bright, 20);
    EXPECT_GT(facing.dark, 5);

    // Turned edge-on to the camera, a billboard still reads the same.
    text.transform().SetRotation(QuatFromEuler(Vec3(0, 90, 0)));
    Frame();
    // The count may shift by a fifth plus two, as edge pixels can land differently.
    EXPECT_NEAR(count().bright, facing.bright, facing.bright / 5 + 2);

    // Behind the camera, empty or disabled: nothing.
    text.transform().SetPosition(Vec3(0, 0, -10));
    Frame();
    EXPECT_EQ(backend->lastFrameStats().glyphs, 0);
    // Back in view before the text is emptied, so that only the empty string can explain the zero.
    text.transform().SetPosition(Vec3(0));
    text.SetText("");
    Frame();
    EXPECT_EQ(backend->lastFrameStats().glyphs, 0);
    // Given characters again, so that this time only the disabling can explain it.
    text.SetText("-2");
    text.SetEnabled(false);
    Frame();
    EXPECT_EQ(backend->lastFrameStats().glyphs, 0);
}

// Draws no frame: it needs only the OpenGL context that came with the fixture's window.
TEST_F(GlRenderBackendTest, ShadersAlsoCompileAsGlslEs300) {
    bool es3 = false;
    GLint extensions = 0;
    // Extensions are read one by one, since a core profile no longer offers them as a single
    // string.
    glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    for (GLint i = 0; i < extensions; ++i)
        if (std::string(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)))) ==
            "GL_ARB_ES3_compatibility")
            es3 = true;
    // Desktop OpenGL takes ES 3.00 shaders only with this extension or a version that includes it.
    if (!es3) GTEST_SKIP() << "this OpenGL driver cannot compile GLSL ES 3.00";
    const struct {
        const char* name;
        std::string vertex;
        std::string fragment;
    } programs[] = {{"sky", glsl::kSkyVertex, glsl::kSkyFragment},
                    {"particle", glsl::kParticleVertex, glsl::kParticleFragment},
                    {"text", glsl::kTextVertex, glsl::kTextFragment}};
    for (const auto& p : programs) {
        GlShaderProgram program;
        std::string error;
        EXPECT_TRUE(program.Build(p.name, GlslDialect::Es300, p.vertex, p.fragment, error)) << error;
    }
    // The lit program's variants: unlit and plain, the usual one light, every feature and light.
    const struct {
        bool textured, fog;
        int directional, point;
    } lit[] = {{false, false, 0, 0}, {true, false, 1, 0}, {false, true, 2, 1}, {true, true, glsl::kMaxLights, glsl::kMaxLights}};
    for (const auto& v : lit) {
        GlShaderProgram program;
        std::string error;
        // Both stages get the same four values, so that what the vertex shader hands over matches
        // what the fragment shader expects.
        EXPECT_TRUE(program.Build("lit", GlslDialect::Es300,
                                  glsl::LitVariant(glsl::kLitVertex, v.textured, v.fog, v.directional, v.point),
                                  glsl::LitVariant(glsl::kLitFragment, v.textured, v.fog, v.directional, v.point),
                                  error))
            << error;
    }
}

}  // namespace
