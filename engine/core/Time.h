#pragma once
#include <cstdint>

namespace engine {

// Frame time, read everywhere as Time::deltaTime and friends; the engine writes it each frame.
struct Time {
    // Scaled seconds of this frame (the fixed step while FixedUpdate runs).
    inline static float deltaTime = 0.0f;
    inline static float unscaledDeltaTime = 0.0f;
    // Scaled seconds since start.
    inline static double time = 0.0;
    inline static double unscaledTime = 0.0;
    inline static double fixedTime = 0.0;
    // 0 pauses: no scaled time passes and no fixed steps run.
    inline static float timeScale = 1.0f;
    // Held (a full-screen ad covers the game): no scaled time passes and no fixed steps run,
    // whatever the time scale, from the moment of the call for the rest of the frame on.
    inline static bool held = false;
    static void Hold(bool hold);
    inline static float fixedDeltaTime = 0.02f;
    // A long frame is clamped to this much scaled time (avoids a burst of fixed steps).
    inline static float maximumDeltaTime = 1.0f / 3.0f;
    inline static std::int64_t frameCount = 0;
    inline static bool inFixedTimeStep = false;

    static void Reset();
};

}  // namespace engine
