// Drawing the game in the desktop window at 1280 × 720: one frame of the last level (level 24)
// through the OpenGL renderer, waited for until the driver is done. Meant for Mesa's software
// renderer (llvmpipe), the slowest machine the game must play on (goal: median ≤ 16.6 ms).
// Needs a display: scripts/bench starts a private Xvfb when there is none.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/support/ShippedGame.h"
#include "engine/anim/AnimSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/window/Window.h"

namespace {

using testing_support::ShippedGame;

constexpr int kLevel24Scene = 27;

void BM_DrawLevel24(benchmark::State& state) {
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
    scenes.LoadScene(kLevel24Scene);
    game.Step(120);
    for (auto _ : state) {
        render.EndFrame();  // collect and draw the frame as it stands
        backend.Finish();
        state.PauseTiming();
        window->Present();
        window->PollEvents();
        state.ResumeTiming();
    }
    const auto& stats = backend.lastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["culled"] = stats.culled;
    state.counters["particles"] = stats.particles;
    state.SetLabel(std::to_string(window->drawableWidth()) + "x" + std::to_string(window->drawableHeight()));
}
BENCHMARK(BM_DrawLevel24)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
