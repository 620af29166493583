#include "engine/anim/AnimSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Registration lists: a released entry is emptied in place and swept after the next pass, so
// (un)registering from inside a hook never disturbs an iteration.
template <class T>
void Add(std::vector<Handle<T>>& list, T& item) {
    for (const auto& h : list)
        if (h.Get() == &item) return;
    list.emplace_back(item);
}

template <class T>
void Release(std::vector<Handle<T>>& list, T& item) {
    for (auto& h : list)
        if (h.Get() == &item) h.Reset();
}

template <class T>
void Sweep(std::vector<Handle<T>>& list) {
    std::erase_if(list, [](const Handle<T>& h) { return !h; });
}

}  // namespace

void AnimSystem::Register(Animator& animator) { Add(animators_, animator); }
void AnimSystem::Unregister(Animator& animator) { Release(animators_, animator); }
void AnimSystem::Register(ParticleSystem& system) { Add(particles_, system); }
void AnimSystem::Unregister(ParticleSystem& system) { Release(particles_, system); }

int AnimSystem::animatorCount() const {
    return static_cast<int>(std::count_if(animators_.begin(), animators_.end(), [](const auto& h) { return bool(h); }));
}

void AnimSystem::AfterUpdate() {
    const float dt = Time::deltaTime;
    for (std::size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i].Get(); a && a->isActiveAndEnabled()) a->Tick(dt);
    Sweep(animators_);
}

void AnimSystem::EndFrame() {
    const float dt = Time::deltaTime;
    for (std::size_t i = 0; i < particles_.size(); ++i)
        if (ParticleSystem* p = particles_[i].Get(); p && p->isActiveAndEnabled()) p->Simulate(dt);
    Sweep(particles_);
}

}  // namespace engine
