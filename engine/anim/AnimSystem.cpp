/*
 * Keeps lists of registered animators and particle systems and advances those that are active and
 * enabled by the frame's scaled time.
 */
#include "engine/anim/AnimSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"

namespace engine {
void AnimSystem::Register(Animator& animator) { animators_.Add(animator); }
void AnimSystem::Unregister(Animator& animator) { animators_.Release(animator); }
void AnimSystem::Register(ParticleSystem& system) { particles_.Add(system); }
void AnimSystem::Unregister(ParticleSystem& system) { particles_.Release(system); }

int AnimSystem::animatorCount() const {
    return static_cast<int>(std::count_if(animators_.begin(), animators_.end(), [](const auto& h) { return bool(h); }));
}

void AnimSystem::AfterUpdate() {
    const float dt = Time::deltaTime;
    // Going by index and reading the size again on each pass allows a Tick, which calls listeners,
    // to register more animators. Emptied entries are skipped here and swept after the loop.
    for (std::size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i].Get(); a && a->isActiveAndEnabled()) a->Tick(dt);
    animators_.Sweep();
}

void AnimSystem::EndFrame() {
    const float dt = Time::deltaTime;
    for (std::size_t i = 0; i < particles_.size(); ++i)
        if (ParticleSystem* p = particles_[i].Get(); p && p->isActiveAndEnabled()) p->Simulate(dt);
    particles_.Sweep();
}

}  // namespace engine
