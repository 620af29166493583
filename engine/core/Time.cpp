#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0.0f;
    time = unscaledTime = fixedTime = 0.0;
    timeScale = 1.0f;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    frameCount = 0;
    inFixedTimeStep = false;
    held = false;
}

void Time::Hold(bool hold) {
    held = hold;
    // What is left of the frame passes no time either; a frame that began held stays so.
    if (hold && !inFixedTimeStep) deltaTime = 0.0f;
}

}  // namespace engine
