/*
 * Steps the engine in a plain loop with no wait between frames; the length handed to each step is
 * independent of the wall-clock time measured around it.
 */
#include "app/HeadlessRunner.h"

#include <chrono>

#include "app/FatalError.h"
#include "app/FrameStats.h"
#include "engine/core/Engine.h"

void HeadlessRunner::Run(int frames, const std::vector<float>& frameTimes, FrameStats* stats) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < frames && !fatal_.IsRaised(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        const auto start = Clock::now();
        engine_.Step(k < frameTimes.size() ? frameTimes[k] : kFrameTime);
        if (stats) stats->Add(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void HeadlessRunner::RunUntil(const std::function<bool()>& done) {
    while (!fatal_.IsRaised()) {
        engine_.Step(kFrameTime);
        // Asked only after a step, so one frame runs even if the condition already held.
        if (done()) break;
    }
}
