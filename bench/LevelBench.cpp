// The game on its shipped levels: the cost of one steady frame of a running level (heap blocks
// per frame included), and how long each level scene takes to be ready.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/support/HeapCount.h"
#include "tests/support/ShippedGame.h"

namespace {

using testing_support::ShippedGame;
using bench_support::TimeFramesCountingHeap;
using Clock = std::chrono::steady_clock;

// The first level once the race runs: the bots racing (the hero stands at its start), physics
// and navigation ticking. Twenty seconds of warm-up let the start tweens finish and the buffers
// and pools reach the race's peak.
void BM_SteadyLevelFrame(benchmark::State& state) {
    ShippedGame game;
    if (!game.ok()) {
        state.SkipWithError(game.why().c_str());
        return;
    }
    if (!game.StepUntil(GameState::IN_GAME)) {
        state.SkipWithError("the race never started");
        return;
    }
    game.Step(1200);
    TimeFramesCountingHeap(state, [&] { game.Step(); });
}
BENCHMARK(BM_SteadyLevelFrame)->Unit(benchmark::kMicrosecond);

// The last normal level with the hero racing it (the race autoplay steering, taking icons and
// lanes) among the bots' bodies, ten seconds into the race.
void BM_Level24HeroRacingFrame(benchmark::State& state) {
    ShippedGame game(ShippedGame::Hero::Racing);
    if (!game.ok()) {
        state.SkipWithError(game.why().c_str());
        return;
    }
    constexpr int kLevel24Scene = 4 + 23;  // scene 4 is normal level 1
    if (!game.PlayScene(kLevel24Scene)) {
        state.SkipWithError("level 24's race never started");
        return;
    }
    game.Step(600);
    TimeFramesCountingHeap(state, [&] { game.Step(); });
}
BENCHMARK(BM_Level24HeroRacingFrame)->Unit(benchmark::kMicrosecond);

// Every normal level's race with the hero racing it (the race autoplay), from its start to its
// result: the median frame is the benchmark's time; the counters give the medians of the race's
// first and last thirds (a frame that grows as the race goes shows in `growth`, last / first).
// One iteration is one race; pass --benchmark_repetitions for more.
double MedianOf(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_RaceFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ShippedGame game(ShippedGame::Hero::Racing);
        if (!game.ok()) {
            state.SkipWithError(game.why().c_str());
            return;
        }
        if (!game.PlayScene(4 + level - 1)) {  // scene 4 is normal level 1
            state.SkipWithError("the race never started");
            return;
        }
        std::vector<double> frames;
        frames.reserve(20000);
        while (game.In(GameState::IN_GAME) && frames.size() < 20000) {
            const auto start = Clock::now();
            game.Step();
            frames.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        }
        state.ResumeTiming();
        const std::size_t third = frames.size() / 3;
        const double first = MedianOf({frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(third)});
        const double last = MedianOf({frames.end() - static_cast<std::ptrdiff_t>(third), frames.end()});
        state.SetIterationTime(MedianOf(frames));
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["firstThirdUs"] = first * 1e6;
        state.counters["lastThirdUs"] = last * 1e6;
        state.counters["growth"] = first > 0.0 ? last / first : 0.0;
    }
}
BENCHMARK(BM_RaceFrame)->DenseRange(1, 24)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One level scene loaded beside the main scene: the frame that builds and starts it plus the
// frame after (its first physics step), the previous level unloaded beforehand, untimed.
void BM_LevelLoad(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    ShippedGame game;
    if (!game.ok()) {
        state.SkipWithError(game.why().c_str());
        return;
    }
    if (index >= game.sceneCount()) {
        state.SkipWithError("no such scene");
        return;
    }
    state.SetLabel(game.sceneName(index));
    game.Step(2);
    double worst = 0.0;
    auto& scenes = game.engine().scenes();
    for (auto _ : state) {
        if (game.loadedLevel() >= 0) scenes.UnloadScene(game.loadedLevel());
        game.Step();
        scenes.LoadScene(index);
        const auto start = Clock::now();
        game.Step(2);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
    }
    state.counters["worstMs"] = worst * 1000.0;
}
BENCHMARK(BM_LevelLoad)->DenseRange(1, 27)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
