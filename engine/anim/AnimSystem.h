#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/HandleList.h"

namespace engine {

class Animator;
class ParticleSystem;

// Drives the enabled animators (after every Update, with scaled time) and particle systems (at
// the end of the frame, before rendering). Components register themselves when enabled.
class AnimSystem final : public SystemIn<SystemOrder::Animation, SystemOrder::Particles> {
public:
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Register(ParticleSystem& system);
    void Unregister(ParticleSystem& system);

    // Enabled particle systems, for a renderer to draw; entries may read empty.
    const std::vector<Handle<ParticleSystem>>& particleSystems() const { return particles_.items(); }
    int animatorCount() const;

    void AfterUpdate();
    void EndFrame();
    void Run(SystemOrder phase) override { phase == SystemOrder::Animation ? AfterUpdate() : EndFrame(); }

private:
    HandleList<Animator> animators_;
    HandleList<ParticleSystem> particles_;
};

}  // namespace engine
