#pragma once
#include <functional>
#include <vector>

namespace engine {
class Engine;
}
class FatalError;
class FrameStats;

// Drives the engine with no window: a fixed frame time, so a run is a pure function of its seed
// and input.
class HeadlessRunner {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    HeadlessRunner(engine::Engine& engine, const FatalError& fatal) : engine_(engine), fatal_(fatal) {}

    // Runs `frames` frames, stopping after the frame that raised a fatal error: frame k + 1
    // lasts frameTimes[k] seconds where a recording gives its length, kFrameTime beyond it.
    // `stats`, when given, receives each frame's wall-clock time.
    void Run(int frames, const std::vector<float>& frameTimes = {}, FrameStats* stats = nullptr);
    // Runs frames of kFrameTime until `done` answers true after one, or a fatal error is raised.
    void RunUntil(const std::function<bool()>& done);

private:
    engine::Engine& engine_;
    const FatalError& fatal_;
};
