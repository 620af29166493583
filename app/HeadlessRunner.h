#pragma once

namespace engine {
class Engine;
}

// Drives the engine with no window: a fixed frame time, so a run is a pure function of its seed
// and input.
class HeadlessRunner {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    explicit HeadlessRunner(engine::Engine& engine) : engine_(engine) {}

    // Runs `frames` frames of kFrameTime each.
    void Run(int frames);

private:
    engine::Engine& engine_;
};
