#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// The frame, phase by phase, in the order Engine::Step runs it. Entries marked "components"
// are the engine's own passes over components; every other entry is run by the systems that
// name it (EngineSystem::Run), in the order they were added.
enum class SystemOrder : std::uint8_t {
    SceneRequests,  // engine: scene loads and unloads asked for since the last frame
    Input,          // devices read, virtual sticks updated
    Network,        // HTTP transfers move on; finished ones call back
    Widgets,        // the pointer reaches the on-screen widgets (presses, clicks, drags)
    AudioPlayback,  // playing voices advance (unscaled time)
    Start,          // components: Start of those that have not started yet
    FixedUpdate,    // components: FixedUpdate, once per fixed step...
    Physics,        // ...then the world steps and reports contacts, per fixed step
    Update,         // components: a second Start pass (made in the steps), then Update
    Navigation,     // agents move along their paths
    Routines,       // routines whose wait is over resume
    Tweens,         // tweens advance (the ones a routine just started included)
    Animation,      // animators advance
    LateUpdate,     // components: LateUpdate
    Destroy,        // engine: timed destroys fall due, deferred destroys are carried out
    EndOfFrame,     // routines waiting for the end of the frame resume
    Particles,      // particle systems simulate
    Audio,          // volumes, pause and the mixer are brought up to date
    Render,         // the frame is drawn
};

inline constexpr std::size_t kSystemOrderCount = static_cast<std::size_t>(SystemOrder::Render) + 1;

}  // namespace engine
