#include "app/HeadlessRunner.h"

#include "app/FatalError.h"
#include "engine/core/Engine.h"

int HeadlessRunner::Run(int frames) {
    int run = 0;
    while (run < frames && !fatal_.IsRaised()) {
        engine_.Step(kFrameTime);
        ++run;
    }
    return run;
}
