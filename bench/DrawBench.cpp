// Drawing the game in the desktop window at 1280 × 720: one frame of a level (the first, a middle
// one and the last, level 24) through the OpenGL renderer, waited for until the driver is done.
// Meant for Mesa's software renderer (llvmpipe), the slowest machine the game must play on (goal:
// median ≤ 16.6 ms). Needs a display: scripts/bench starts a private Xvfb when there is none.
// With DRAW_BENCH_SHOTS=DIR each level's drawn frame is written to DIR/levelN.png, to compare
// the pictures of two renderers (the frame is the same game state every run).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/ShippedGame.h"
#include "engine/anim/AnimSystem.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/window/Window.h"

namespace {

using testing_support::ShippedGame;

// Level N is scene N + 3 (after the main scene, two bonus levels and the tutorial).
constexpr int kFirstLevelScene = 3;

void BM_DrawLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    engine::WindowSettings settings;
    settings.title = "Draw bench";
    settings.vsync = false;  // measure the drawing, not the display's refresh
    std::string error;
    auto window = engine::Window::Open(settings, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    ShippedGame game;
    if (!game.ok()) {
        state.SkipWithError(game.why().c_str());
        return;
    }
    auto gl = engine::GlRenderBackend::Create(error);
    if (!gl) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::GlRenderBackend& backend = *gl;
    backend.SetScreenSize(window->drawableWidth(), window->drawableHeight());
    backend.SetParticleSource(&game.engine().System<engine::AnimSystem>());
    auto& render = game.engine().System<engine::RenderSystem>();
    render.SetBackend(std::move(gl));
    render.SetScreenSize(window->drawableWidth(), window->drawableHeight());

    game.StepUntil(GameState::IN_GAME);
    auto& scenes = game.engine().scenes();
    if (game.loadedLevel() >= 0) scenes.UnloadScene(game.loadedLevel());
    game.Step();
    scenes.LoadScene(kFirstLevelScene + level);
    game.Step(120);
    for (auto _ : state) {
        render.EndFrame();  // collect and draw the frame as it stands
        backend.Finish();
        state.PauseTiming();
        window->Present();
        window->PollEvents();
        state.ResumeTiming();
    }
    if (const char* dir = std::getenv("DRAW_BENCH_SHOTS")) {
        render.EndFrame();
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        if (!backend.ReadScreen(rgba, w, h) ||
            !engine::PngWriter::Write(std::string(dir) + "/level" + std::to_string(level) + ".png", w, h, rgba, error))
            state.SkipWithError(("no picture of the frame: " + error).c_str());
    }
    const auto& stats = backend.lastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["culled"] = stats.culled;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["particles"] = stats.particles;
    state.SetLabel(std::to_string(window->drawableWidth()) + "x" + std::to_string(window->drawableHeight()));
}
BENCHMARK(BM_DrawLevel)->ArgName("level")->Arg(1)->Arg(13)->Arg(24)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
