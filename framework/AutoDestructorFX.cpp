/*
 * Looks up a particle system once in Start, then checks it each frame and despawns the object when
 * it is no longer alive.
 */
#include "framework/AutoDestructorFX.h"

#include "engine/core/GameObject.h"
#include "framework/SimplePool.h"

void AutoDestructorFX::Start() { particle_ = gameObject().GetComponentInChildren<engine::ParticleSystem>(true); }

void AutoDestructorFX::Update() {
    const engine::ParticleSystem* particle = particle_.Get();
    // Without a particle system nothing is ever despawned here.
    if (particle && !particle->IsAlive()) SimplePool::Despawn(gameObject());
}
