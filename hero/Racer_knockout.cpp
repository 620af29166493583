// What every racer shares of a knock-out: the poses, the ragdoll, the throw, the bump rule.
#include "data/catalogues/DataGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "hero/Racer.h"

void Racer::Set_Ani_When_Die() {
    static constexpr const char* kLaneAndAbilityPoses[] = {"Climb", "Climb1", "Swing", "Fly",    "Fly1", "Fly2",
                                                           "Punch", "Attack", "Swim",  "Swim1", "Frozen"};
    if (engine::Animator* animator = Animator.Get())
        for (const char* pose : kLaneAndAbilityPoses) animator->SetBool(pose, false);
}

void Racer::SetRagdoll(bool isTrue) {
    for (const auto& part : Ragdoll)
        if (engine::Rigidbody* body = part.Get()) body->SetKinematic(isTrue);
    if (engine::Animator* animator = Animator.Get()) animator->SetEnabled(isTrue);
    if (engine::Rigidbody* body = Rigidbody.Get()) body->SetKinematic(!isTrue);
}

void Racer::AddForce_Ragdoll() {
    if (Ragdoll.empty() || !DataGame) return;
    if (engine::Rigidbody* root = Ragdoll.front().Get()) root->AddForce(DataGame->Force, engine::ForceMode::Impulse);
}

bool Racer::LosesBumpAgainst(const Racer& other) const {
    return other.hasWeapon || (!hasWeapon && HasIcon < other.HasIcon);
}

void Racer::SaveRagdollPose() {
    ragdollPose_.clear();
    ragdollPose_.reserve(Ragdoll.size());
    for (const auto& part : Ragdoll) {
        const engine::Rigidbody* body = part.Get();
        if (body) ragdollPose_.push_back({body->transform().localPosition(), body->transform().localRotation()});
        else ragdollPose_.push_back({engine::Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f)});
    }
}

void Racer::RestoreRagdollPose() {
    for (std::size_t i = 0; i < Ragdoll.size() && i < ragdollPose_.size(); ++i) {
        engine::Rigidbody* body = Ragdoll[i].Get();
        if (!body) continue;
        body->transform().SetLocalPosition(ragdollPose_[i].position);
        body->transform().SetLocalRotation(ragdollPose_[i].rotation);
        body->SetVelocity(engine::Vec3(0.0f));
        body->SetAngularVelocity(engine::Vec3(0.0f));
    }
}
