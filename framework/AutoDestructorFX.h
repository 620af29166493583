#pragma once
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// Gives its effect object back to the pool once the effect's particles have all played out.
class AutoDestructorFX : public engine::Component {
private:
    // Start: finds the effect on this object or below it.
    void Start() override;
    void Update() override;

    engine::Handle<engine::ParticleSystem> particle_;
};
