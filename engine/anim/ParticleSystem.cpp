/*
 * Updates an emitter's live particles and creates new ones in a flat array that keeps no order.
 * Play arms a cycle, and each Simulate then ages and moves the existing particles before emitting,
 * so a new particle first moves on the following call. Emit fixes one transform for its whole
 * batch, and EmitOne draws from the private generator. Emission ends before playing does: a
 * non-looping system counts as playing until its last particle is gone.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.28318530718f;
// A cycle shorter than this is treated as this long, so a zero duration cannot spin.
constexpr float kMinDuration = 1e-3f;
}  // namespace

void ParticleSystem::Play() {
    // Resuming clears only the flag, so the cycle time and the owed fraction carry on where they
    // stood.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    Reserve();
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    emitCarry_ = 0.0;
    burstDue_ = true;
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    burstDue_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Pause() { paused_ = true; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Reserve() {
    // Reseeds only when randomSeed has changed, so a second Play continues the random sequence
    // instead of repeating it. The state must not stay zero, because xorshift maps zero to zero.
    if (rng_ == 0 || seededFrom_ != randomSeed) {
        const auto id = static_cast<std::uint32_t>(GetInstanceID());
        seededFrom_ = randomSeed;
        rng_ = randomSeed != 0 ? randomSeed : id * 2654435761u;
        if (rng_ == 0) rng_ = 0x9E3779B9u;
    }
    ReserveRoom();
}

void ParticleSystem::ReserveRoom() {
    const std::size_t capacity = static_cast<std::size_t>(std::max(0, maxParticles));
    if (particles_.capacity() < capacity) particles_.reserve(capacity);
}

float ParticleSystem::NextUnit() {
    // xorshift32: small, fast and ours alone.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777215.0f);
}

void ParticleSystem::EmitOne(const Mat4& toSpace, const Quat& rotation) {
    // The capacity test keeps push_back from reallocating; the maxParticles test matters once the
    // limit is lowered, since the buffer never shrinks.
    if (particles_.size() >= particles_.capacity() || static_cast<int>(particles_.size()) >= maxParticles) return;
    // The square root spreads points evenly over the disc: a draw of 0.25 gives half the radius,
    // and that inner disc holds a quarter of the area.
    const float r = shapeRadius * std::sqrt(NextUnit());
    const float a = kTwoPi * NextUnit();
    const Vec3 local(r * std::cos(a), r * std::sin(a), 0.0f);
    const float cosMax = std::cos(glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f)));
    // An even draw of the cosine spreads directions evenly over the cone's cap; at angle 0 cosMax
    // is 1 and the direction is exactly +z.
    const float cosT = 1.0f - NextUnit() * (1.0f - cosMax);
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = kTwoPi * NextUnit();
    const Vec3 dir(sinT * std::cos(phi), sinT * std::sin(phi), cosT);

    Particle p;
    p.position = Vec3(toSpace * Vec4(local, 1.0f));
    p.velocity = rotation * dir * startSpeed;
    p.color = startColor;
    p.size = startSize;
    p.age = 0.0f;
    p.lifetime = std::max(startLifetime, 0.0f);
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    Reserve();
    const bool world = simulationSpace == ParticleSystemSimulationSpace::World;
    const Mat4 toSpace = world ? transform().localToWorldMatrix() : Mat4(1.0f);
    const Quat rotation = world ? transform().rotation() : Quat(1.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < count; ++i) EmitOne(toSpace, rotation);
}

void ParticleSystem::Simulate(float deltaTime) {
    if (paused_ || !(deltaTime > 0.0f)) return;

    Vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    if (simulationSpace == ParticleSystemSimulationSpace::Local && gravityModifier != 0.0f)
        gravity = glm::inverse(transform().rotation()) * gravity;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, so the moved one is still updated
            // in this pass.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        ++i;
    }

    if (playing_ && emitting_) {
        const float cycle = std::max(duration, kMinDuration);
        float remaining = deltaTime;
        // A long frame may span several short cycles; bounded so a tiny cycle cannot stall.
        for (int guard = 0; guard < 64; ++guard) {
            // With a looping 0.1 s cycle, a 0.25 s frame takes steps of 0.1, 0.1 and 0.05, each
            // preceded by its cycle's burst.
            if (burstDue_) {
                burstDue_ = false;
                Emit(burstCount);
            }
            const float step = std::min(remaining, cycle - cycleTime_);
            // At 10 per second a 0.016 s step owes 0.16 of a particle; from an empty carry the
            // seventh step reaches 1.12, emits one and keeps 0.12.
            emitCarry_ += static_cast<double>(std::max(rateOverTime, 0.0f)) * step;
            const int due = static_cast<int>(std::floor(emitCarry_ + 1e-6));
            emitCarry_ -= due;
            if (due > 0) Emit(due);
            cycleTime_ += step;
            remaining -= step;
            if (cycleTime_ + 1e-6f >= cycle) {
                if (!loop) {
                    cycleTime_ = cycle;
                    emitting_ = false;
                    break;
                }
                cycleTime_ = 0.0f;
                burstDue_ = true;
            }
            if (remaining <= 0.0f) break;
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    Engine::Get().System<AnimSystem>().Register(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // Stop also drops a pause, so Play on the next enable starts a fresh cycle instead of merely
    // resuming.
    Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    if (auto* system = Engine::Get().FindSystem<AnimSystem>()) system->Unregister(*this);
}

}  // namespace engine
