// What keeps every racer on the track: swept moves against its walls, and the net below it.
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/KinematicMove.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/LevelManager.h"
#include "hero/Racer.h"

void Racer::SweepBy(const engine::Vec3& delta) {
    engine::Transform& self = transform();
    engine::KinematicCapsule capsule;
    if (const auto* volume = dynamic_cast<const engine::CapsuleCollider*>(colli.Get())) {
        // The template's size, not the grown one: a racer grown to twice its size still fits
        // between a lane's barriers where its steering keeps it.
        capsule.radius = volume->radius();
        capsule.height = volume->center().y + volume->height() / 2.0f;
    }
    self.SetPosition(engine::MoveAndSlide(engine::Engine::Get().System<engine::PhysicsWorld>(), capsule,
                                          self.position(), delta));
}

void Racer::WatchTrack() {
    if (isDie) return;
    const LevelManager* level = gameController.Get();
    if (!level || level->OnTrack(transform().position())) return;
    Knocked("fell");
    Set_Ani_When_Die();
    DestroyAura();
    StayDownUntilRevive();
}
