#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/anim/Particle.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ParticleSystemSimulationSpace {
    Local,  // particles move with the emitter's transform
    World,  // particles stay where they were emitted
};

enum class ParticleSystemStopBehavior {
    StopEmitting,          // live particles finish their lives
    StopEmittingAndClear,  // live particles vanish at once
};

// A simple emitter: particles leave a disc of `shapeRadius` on the local xy plane in a cone of
// `shapeAngle` degrees around local +z, with the start settings below, and live
// `startLifetime` seconds. A play cycle lasts `duration` seconds: `burstCount` particles at its
// start and `rateOverTime` per second during it; with `loop` cycles repeat, otherwise the
// system stops by itself once the cycle is over and its last particle has died.
//
// Particles live in a buffer of `maxParticles` reserved by Play (or Emit): simulating never
// allocates. Time is scaled game time, advanced by AnimSystem at the end of each frame.
// Each system draws from its own generator (seeded from `randomSeed`, or its instance id when
// 0) so effects never disturb the game's random sequence.
class ParticleSystem final : public Component {
public:
    // Settings; start values are read when a particle is emitted.
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    float startSize = 1.0f;
    float startSpeed = 5.0f;  // units per second
    float startLifetime = 5.0f;  // seconds
    float rateOverTime = 10.0f;  // particles per second
    int burstCount = 0;  // at the start of each cycle
    float duration = 5.0f;  // seconds of one cycle
    bool loop = true;
    // Plays each time the component becomes enabled and active.
    bool playOnAwake = true;
    int maxParticles = 1000;
    float gravityModifier = 0.0f;  // multiple of 9.81 m/s² downwards (world −y)
    float shapeAngle = 25.0f;  // degrees
    float shapeRadius = 1.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    std::uint32_t randomSeed = 0;

    // Starts a cycle (or resumes after Pause); nothing when already playing.
    void Play();
    // Takes the room for `maxParticles` now, so a first Play later allocates nothing.
    void ReserveRoom();
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Freezes emission and particles until Play.
    void Pause();
    // Removes every live particle; playing goes on.
    void Clear();
    // Emits `count` particles now, playing or not (as many as fit).
    void Emit(int count);
    // Advances emission and particles by `deltaTime` seconds.
    void Simulate(float deltaTime);

    // Between Play and Stop, or until a non-looping cycle is over and its particles are gone.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && !paused_ && emitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    // Playing, or particles left.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }
    std::span<const Particle> particles() const { return particles_; }

private:
    // OnEnable: registers with AnimSystem and plays when `playOnAwake`.
    void OnEnable() override;
    // OnDisable: unregisters; stops and clears, as a deactivated effect disappears.
    void OnDisable() override;

    void Reserve();
    void EmitOne(const Mat4& toSpace, const Quat& rotation);
    float NextUnit();  // 0 … 1

    std::vector<Particle> particles_;
    float cycleTime_ = 0.0f;
    double emitCarry_ = 0.0;  // fraction of a particle owed by the rate
    std::uint32_t rng_ = 0;
    std::uint32_t seededFrom_ = 0;  // the randomSeed rng_ was seeded from
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool burstDue_ = false;
};

}  // namespace engine
