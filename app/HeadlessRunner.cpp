#include "app/HeadlessRunner.h"

#include "engine/core/Engine.h"

void HeadlessRunner::Run(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Step(kFrameTime);
}
