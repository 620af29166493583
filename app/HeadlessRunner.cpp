#include "app/HeadlessRunner.h"

#include "app/FatalError.h"
#include "engine/core/Engine.h"

void HeadlessRunner::Run(int frames) {
    for (int i = 0; i < frames && !fatal_.IsRaised(); ++i) engine_.Step(kFrameTime);
}

void HeadlessRunner::RunUntil(const std::function<bool()>& done) {
    while (!fatal_.IsRaised()) {
        engine_.Step(kFrameTime);
        if (done()) break;
    }
}
