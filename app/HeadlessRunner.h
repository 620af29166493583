#pragma once
#include <vector>

namespace engine {
class Engine;
}

// Drives the engine with no window: a fixed frame time, so a run is a pure function of its seed
// and input.
class HeadlessRunner {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    explicit HeadlessRunner(engine::Engine& engine) : engine_(engine) {}

    // Runs `frames` frames: frame k + 1 lasts frameTimes[k] seconds where a recording gives its
    // length, kFrameTime beyond it.
    void Run(int frames, const std::vector<float>& frameTimes = {});

private:
    engine::Engine& engine_;
};
