// Cost of one engine frame: 1,000 objects with three per-frame components each.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

// Times whole engine steps over a scene in which each object carries three tiny components, one
// for each of the Update, FixedUpdate and LateUpdate hooks, so the hooks do little work of their
// own.
struct Spin : engine::Component {
    void Update() override { transform().Rotate({0.0f, 90.0f * engine::Time::deltaTime, 0.0f}); }
};
struct Drift : engine::Component {
    float phase = 0.0f;
    void FixedUpdate() override { phase += engine::Time::deltaTime; }
};
struct Follow : engine::Component {
    engine::Vec3 last{0.0f};
    void LateUpdate() override { last = transform().position(); }
};

void BM_FrameWith1000Objects(benchmark::State& state) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("bench");
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject& o = scene.CreateObject("o");
        o.transform().SetPosition({float(i % 40), 0.0f, float(i / 40)});
        o.AddComponent<Spin>();
        o.AddComponent<Drift>();
        o.AddComponent<Follow>();
    }
    engine.Step(1.0f / 60.0f);  // Start pass
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    // 1000 objects times 3 components: the reported rate is components per second, not objects or
    // frames.
    state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_FrameWith1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
