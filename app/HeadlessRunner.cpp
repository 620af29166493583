#include "app/HeadlessRunner.h"

#include "engine/core/Engine.h"

void HeadlessRunner::Run(int frames, const std::vector<float>& frameTimes) {
    for (int i = 0; i < frames; ++i)
        engine_.Step(static_cast<std::size_t>(i) < frameTimes.size() ? frameTimes[static_cast<std::size_t>(i)] : kFrameTime);
}
