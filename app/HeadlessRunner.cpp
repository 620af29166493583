#include "app/HeadlessRunner.h"

#include "app/FatalError.h"
#include "engine/core/Engine.h"

void HeadlessRunner::Run(int frames, const std::vector<float>& frameTimes) {
    for (int i = 0; i < frames && !fatal_.IsRaised(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        engine_.Step(k < frameTimes.size() ? frameTimes[k] : kFrameTime);
    }
}
