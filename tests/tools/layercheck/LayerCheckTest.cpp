/*
 * Checks the include rules that LayerCheck applies to the source tree. A table of cases hands
 * single pairs of file and include to CheckInclude and compares the rule it returns, where an
 * empty text means the include is allowed. Two further tests write small source trees into a
 * temporary folder and compare the violations that CheckTree lists, by position, file and line.
 * The last test reads the project's real engine folder and its architecture notes, so adding an
 * engine folder can make it fail without any change here.
 */
#include "tools/layercheck/LayerCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

using layercheck::LayerCheck;

// One row of the table. The paths are written from the project root and handed over as text with
// no root folder, so a made-up name such as engine/newmodule/A.cpp can stand for a module that has
// no place in the order.
struct IncludeCase {
    const char* file;
    const char* include;
    // True for the "..." form and false for the <...> form. In the table the project's own headers
    // are quoted and outside libraries are not.
    bool quoted;
    const char* rule;  // a fragment of the broken rule; empty when allowed
};

// Adds nothing to the base class; it gives the table below a suite name to attach to.
class LayerCheckIncludeTest : public testing::TestWithParam<IncludeCase> {};

// Runs once per row. The failure text names both the file and the include, because the generated
// test names carry a row number and not the paths.
TEST_P(LayerCheckIncludeTest, AppliesTheRule) {
    const IncludeCase& c = GetParam();
    const std::string rule = LayerCheck::CheckInclude(c.file, c.include, c.quoted);
    // Allowed rows need their own comparison: searching for an empty fragment succeeds in any
    // text, so the search in the other branch would pass even when a rule was reported.
    if (c.rule[0] == '\0')
        EXPECT_EQ(rule, "") << c.file << " including " << c.include;
    else
        EXPECT_NE(rule.find(c.rule), std::string::npos) << c.file << " including " << c.include << ": " << rule;
}

// Most rules get a pair of rows, one on each side of the boundary: engine/nav/NavWorld.cpp may
// include DetourCrowd.h, bots/BotAgent.cpp may not. Tests follow the folder they mirror, so
// tests/engine/nav/ may include Detour headers and tests/game/ may not. The engine/physicsx row
// makes sure that folders are compared whole, since its name merely begins like engine/physics.
// The fragments are pieces of the reported text, so rewording a rule means changing its rows here.
INSTANTIATE_TEST_SUITE_P(
    Rules, LayerCheckIncludeTest,
    testing::Values(
        // Folders.
        IncludeCase{"engine/core/Scene.cpp", "engine/core/Scene.h", true, ""},
        IncludeCase{"engine/core/Scene.cpp", "game/GameManager.h", true, "engine/ includes only engine/"},
        IncludeCase{"engine/physics/Rigidbody.h", "framework/Enums.h", true, "engine/ includes only"},
        IncludeCase{"platform/HouseAdNetwork.cpp", "services/AdsManager.h", true, "platform/ includes only"},
        IncludeCase{"framework/Fsm.cpp", "game/Level.h", true, "framework/ includes only"},
        IncludeCase{"data/PlayerData.cpp", "data/catalogues/Tuning.h", true, ""},
        IncludeCase{"data/catalogues/Tuning.cpp", "data/PlayerData.h", true, "data/catalogues/ includes only"},
        IncludeCase{"data/PlayerData.cpp", "hero/Hero.h", true, "data/ includes only"},
        IncludeCase{"services/AdsManager.cpp", "ui/Lobby.h", true, "services/ includes only"},
        IncludeCase{"game/GameManager.cpp", "ui/Lobby.h", true, ""},
        IncludeCase{"ui/Lobby.cpp", "game/GameManager.h", true, ""},
        IncludeCase{"bots/Bot.cpp", "app/Runner.h", true, "the game library includes only"},
        IncludeCase{"game/GameManager.cpp", "audio/SoundManager.h", true, ""},
        IncludeCase{"audio/SoundManager.cpp", "data/PlayerDataManager.h", true, ""},
        IncludeCase{"audio/SoundManager.cpp", "game/GameManager.h", true, "audio/ includes only"},
        IncludeCase{"audio/SoundManager.cpp", "ui/UiLose.h", true, "audio/ includes only"},
        IncludeCase{"app/Runner.cpp", "tools/levelgen/Shapes.h", true, "app/ includes only"},
        IncludeCase{"engine/core/Scene.cpp", "tests/support/TestSupport.h", true, "engine/ includes only"},
        IncludeCase{"tests/game/SpineTest.cpp", "app/Runner.h", true, ""},
        // The engine's module order: down is allowed, up and sideways-up are not.
        IncludeCase{"engine/render/RenderSystem.cpp", "engine/core/Scene.h", true, ""},
        IncludeCase{"engine/render/gl/detail/GlFrameRenderer.cpp", "engine/anim/ParticleSystem.h", true, ""},
        IncludeCase{"engine/ui/imgui/LoadingOverlay.h", "engine/window/WindowListener.h", true, ""},
        IncludeCase{"engine/ui/Button.cpp", "engine/render/Sprite.h", true, ""},
        IncludeCase{"engine/core/Scene.cpp", "engine/render/Camera.h", true,
                    "engine/core/ includes only the modules below it (core)"},
        IncludeCase{"engine/anim/Animator.cpp", "engine/render/MeshRenderer.h", true,
                    "engine/anim/ includes only the modules below it"},
        IncludeCase{"engine/window/Window.cpp", "engine/ui/Canvas.h", true, "engine/window/ includes only"},
        IncludeCase{"engine/content/ContentLoader.cpp", "engine/physics/Rigidbody.h", true, "engine/content/"},
        IncludeCase{"engine/audio/AudioSource.cpp", "engine/render/Camera.h", true, "engine/audio/"},
        IncludeCase{"engine/newmodule/A.cpp", "engine/core/Scene.h", true, "has no place in the engine's module order"},
        IncludeCase{"engine/core/Scene.cpp", "engine/newmodule/A.h", true, "outside the module order"},
        IncludeCase{"tests/engine/core/SceneTest.cpp", "engine/ui/Canvas.h", true, ""},
        // Outside libraries.
        IncludeCase{"engine/physics/detail/PhysicsWorldImpl.h", "btBulletDynamicsCommon.h", false, ""},
        IncludeCase{"engine/physics/Rigidbody.h", "LinearMath/btVector3.h", false, ""},
        IncludeCase{"game/Level.cpp", "btBulletDynamicsCommon.h", false, "Bullet headers belong in engine/physics/"},
        IncludeCase{"engine/anim/Animator.cpp", "BulletCollision/btShape.h", false, "Bullet"},
        IncludeCase{"engine/nav/NavWorld.cpp", "DetourCrowd.h", false, ""},
        IncludeCase{"bots/BotAgent.cpp", "DetourCrowd.h", false, "Recast/Detour"},
        IncludeCase{"engine/physics/MeshCollider.cpp", "Recast.h", false, "Recast/Detour"},
        IncludeCase{"tests/engine/nav/NavAllocationTest.cpp", "DetourAlloc.h", false, ""},
        IncludeCase{"tests/game/SpineTest.cpp", "DetourAlloc.h", false, "Recast/Detour"},
        IncludeCase{"engine/storage/detail/PrefsDatabase.cpp", "sqlite3.h", false, ""},
        IncludeCase{"data/PlayerData.cpp", "sqlite3.h", false, "SQLite"},
        IncludeCase{"engine/audio/MixerAudioBackend.cpp", "SDL2/SDL_mixer.h", false, ""},
        IncludeCase{"app/main.cpp", "SDL2/SDL.h", false, "SDL headers"},
        IncludeCase{"engine/window/Window.cpp", "SDL2/SDL.h", false, ""},
        IncludeCase{"engine/input/sdl/SdlInputDevices.cpp", "SDL2/SDL.h", false, ""},
        IncludeCase{"engine/input/InputSystem.cpp", "SDL2/SDL.h", false, "SDL headers"},
        IncludeCase{"engine/render/RenderSystem.cpp", "SDL2/SDL.h", false, "SDL headers"},
        IncludeCase{"platform/SystemUrlOpener.cpp", "SDL2/SDL.h", false, ""},
        IncludeCase{"tests/engine/input/sdl/SdlInputDevicesTest.cpp", "SDL2/SDL.h", false, ""},
        IncludeCase{"tests/app/DesktopInputTest.cpp", "SDL2/SDL.h", false, ""},
        IncludeCase{"tests/game/SpineTest.cpp", "SDL2/SDL.h", false, "SDL headers"},
        IncludeCase{"bench/DrawBench.cpp", "SDL2/SDL.h", false, "SDL headers"},
        IncludeCase{"engine/ui/imgui/ImGuiUiPainter.cpp", "imgui.h", false, ""},
        IncludeCase{"engine/window/Window.cpp", "backends/imgui_impl_sdl.h", false, ""},
        IncludeCase{"engine/window/Window.cpp", "backends/imgui_impl_opengl3.h", false, ""},
        IncludeCase{"tests/engine/ui/imgui/ImGuiUiPainterTest.cpp", "imgui.h", false, ""},
        IncludeCase{"engine/ui/Button.cpp", "imgui.h", false, "ImGui headers belong in engine/ui/imgui/, engine/window/"},
        IncludeCase{"app/LoadingOverlay.cpp", "imgui.h", false, "ImGui"},
        IncludeCase{"ui/UiMainLobby.cpp", "imgui/imgui.h", false, "ImGui"},
        IncludeCase{"engine/window/Window.cpp", "GL/gl.h", false, "OpenGL headers belong in engine/render/gl/"},
        IncludeCase{"engine/window/Window.cpp", "SDL2/SDL_opengl.h", false, "OpenGL"},
        IncludeCase{"tests/engine/render/gl/GlTest.cpp", "GL/gl.h", false, ""},
        IncludeCase{"bench/engine/render/gl/GlBench.cpp", "GL/gl.h", false, ""},
        IncludeCase{"fuzz/DocumentFuzzer.cpp", "GL/gl.h", false, "OpenGL"},
        IncludeCase{"engine/render/gl/GlBackend.cpp", "GL/gl.h", false, ""},
        IncludeCase{"engine/render/gl/GlBackend.cpp", "SDL2/SDL_opengl.h", false, ""},
        IncludeCase{"engine/render/RenderSystem.cpp", "SDL2/SDL_opengl.h", false, "OpenGL headers belong in engine/render/gl/"},
        IncludeCase{"engine/net/HttpClient.cpp", "curl/curl.h", false, ""},
        IncludeCase{"services/RemoteConfig.cpp", "curl/curl.h", false, "curl"},
        IncludeCase{"platform/LocalStore.cpp", "openssl/evp.h", false, ""},
        IncludeCase{"tests/support/LocalHttpServer.h", "httplib.h", false, ""},
        IncludeCase{"tools/devserver/DevServer.cpp", "httplib.h", false, ""},
        IncludeCase{"platform/RemoteConfig.cpp", "httplib.h", false, "cpp-httplib headers belong in tools/devserver/"},
        IncludeCase{"engine/net/HttpClient.cpp", "httplib.h", false, "cpp-httplib"},
        IncludeCase{"engine/net/HttpClient.cpp", "openssl/ssl.h", false, "OpenSSL"},
        IncludeCase{"engine/render/MeshFile.cpp", "tiny_gltf.h", false, ""},
        IncludeCase{"tools/modelgen/main.cpp", "tiny_gltf.h", false, "tinygltf headers belong in engine/render/"},
        IncludeCase{"engine/render/MeshSimplifier.cpp", "meshoptimizer.h", false, ""},
        IncludeCase{"engine/physics/MeshCollider.cpp", "meshoptimizer.h", false, "meshoptimizer"},
        IncludeCase{"engine/media/ImageDecoder.cpp", "stb_image.h", false, ""},
        IncludeCase{"services/PromotionCache.cpp", "stb_image.h", false, "stb_image"},
        IncludeCase{"engine/media/VideoDecoder.cpp", "libavformat/avformat.h", false, ""},
        IncludeCase{"ui/AppInfoItem.cpp", "libavcodec/avcodec.h", false, "FFmpeg"},
        IncludeCase{"engine/render/gl/GlRenderBackend.cpp", "libswscale/swscale.h", false, "FFmpeg"},
        IncludeCase{"game/Level.cpp", "vector", false, ""},
        IncludeCase{"game/Level.cpp", "nlohmann/json.hpp", false, ""},
        // Private headers of a module.
        IncludeCase{"engine/physics/Collider.cpp", "engine/physics/detail/PhysicsRecords.h", true, ""},
        IncludeCase{"tests/engine/storage/PrefsOpenTest.cpp", "engine/storage/detail/PrefsDatabase.h", true, ""},
        IncludeCase{"engine/nav/NavWorld.cpp", "engine/physics/detail/PhysicsRecords.h", true,
                    "private to engine/physics/"},
        IncludeCase{"tests/engine/nav/NavTest.cpp", "engine/physics/detail/PhysicsRecords.h", true,
                    "private to engine/physics/"},
        IncludeCase{"engine/physicsx/A.cpp", "engine/physics/detail/PhysicsRecords.h", true, "private"},
        IncludeCase{"fuzz/PrefsFileFuzzer.cpp", "engine/storage/detail/PrefsDatabase.h", true, ""},
        IncludeCase{"bench/PrefsBench.cpp", "engine/storage/detail/PrefsDatabase.h", true, ""},
        IncludeCase{"app/GameApp.cpp", "engine/storage/detail/PrefsDatabase.h", true, "private to engine/storage/"}));

// Creates the missing parent folders first, since opening a file for writing does not make them.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, and
    // CheckTree then reads the complete file. A file already at that path is replaced.
    std::ofstream(path) << text;
}

// A small tree with one fault of each kind: the report names each file and line, and skips
// build folders and content.
TEST(LayerCheckTree, ReportsEachOffendingLine) {
    testing_support::TempDir dir;
    const auto& root = dir.path();
    Write(root / "engine/core/A.h", "#pragma once\n");
    Write(root / "engine/core/A.cpp", "#include \"engine/core/A.h\"\n\n  #  include \"game/G.h\"\n");
    Write(root / "game/G.h", "#pragma once\n#include <sqlite3.h>\n#include \"A.h\"\n");
    Write(root / "game/Ok.cpp", "// #include <sqlite3.h> in a comment is no include\n#include \"game/G.h\"\n");
    // This file and the next lie in the skipped folders. If either were read and reported, the
    // count of three below would no longer hold.
    Write(root / "build/x/engine/B.cpp", "#include \"game/G.h\"\n");
    Write(root / "content/readme.h", "#include <sqlite3.h>\n");

    const auto violations = LayerCheck::CheckTree(root);
    // Has to be an assertion that stops the test, because the lines below index the first three
    // entries.
    ASSERT_EQ(violations.size(), 3u);
    // The checks by index rely on a fixed order: engine/ before game/, and within a file the lower
    // line first. Directory iteration promises no order, so CheckTree must provide it.
    EXPECT_EQ(violations[0].file, "engine/core/A.cpp");
    EXPECT_EQ(violations[0].line, 3);
    // The include is reported with its delimiters, so the quotes are part of the expected text.
    EXPECT_EQ(violations[0].include, "\"game/G.h\"");
    EXPECT_EQ(violations[1].file, "game/G.h");
    EXPECT_EQ(violations[1].line, 2);
    EXPECT_NE(violations[1].rule.find("SQLite"), std::string::npos);
    EXPECT_EQ(violations[2].line, 3);
    // The unqualified "A.h" is recognised by the words of the rule, which tell it apart from the
    // SQLite fault in the same file.
    EXPECT_NE(violations[2].rule.find("project root"), std::string::npos);
}

// An upward include inside the engine is reported on the real rule, line and file.
TEST(LayerCheckTree, ReportsAnUpwardIncludeInTheEngine) {
    testing_support::TempDir dir;
    const auto& root = dir.path();
    Write(root / "engine/core/Scene.h", "#pragma once\n");
    Write(root / "engine/render/Camera.h", "#pragma once\n#include \"engine/core/Scene.h\"\n");
    Write(root / "engine/physics/Body.cpp", "#include \"engine/core/Scene.h\"\n#include \"engine/render/Camera.h\"\n");

    const auto violations = LayerCheck::CheckTree(root);
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_EQ(violations[0].file, "engine/physics/Body.cpp");
    EXPECT_EQ(violations[0].line, 2);
    EXPECT_NE(violations[0].rule.find("engine/physics/ includes only the modules below it"), std::string::npos);
}

// Every folder of the engine has its place in the order, and the architecture notes list the
// same order.
TEST(LayerCheckTree, EveryEngineModuleIsPlacedAndDocumented) {
    // The build supplies this path to the real source tree; unlike the tests above, this one
    // depends on what is in the project.
    const std::filesystem::path root = ICONRUSH_SOURCE_DIR;
    const auto order = LayerCheck::EngineModuleOrder();
    // Looks at the direct children of engine/ alone, so nested folders such as detail need no
    // place in the order. Plain files are skipped.
    for (const auto& entry : std::filesystem::directory_iterator(root / "engine")) {
        if (!entry.is_directory()) continue;
        const std::string name = entry.path().filename().string();
        // The check runs one way: a folder missing from the order fails, while a name in the order
        // without a folder is not noticed here.
        EXPECT_NE(std::find(order.begin(), order.end(), name), order.end()) << "engine/" << name;
    }
    std::string listed;
    // Builds the order as the notes spell it, each name in backquotes. For modules a and b the
    // text grows from `a` to `a` < `b`.
    for (std::string_view module : order) listed += (listed.empty() ? "`" : " < `") + std::string(module) + "`";
    // This is an exact substring search, so the notes must hold the whole order with the same
    // spacing and no line break inside it.
    EXPECT_NE(testing_support::ReadFile(root / "docs/ARCHITECTURE.md").find(listed), std::string::npos) << listed;
}

}  // namespace
