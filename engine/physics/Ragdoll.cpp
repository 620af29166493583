/*
 * Acts on a group of bodies through handles, skipping any that no longer give a Rigidbody.
 * Whenever the component wakes or is destroyed, or its list is replaced, it tells the physics
 * world.
 */
#include "engine/physics/Ragdoll.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Ragdoll::Awake() {
    if (parts_.empty()) {
        std::vector<Rigidbody*> found;
        gameObject().GetComponentsInChildren<Rigidbody>(found, true);
        for (Rigidbody* rb : found)
            if (&rb->gameObject() != &gameObject()) parts_.emplace_back(rb);
    }
    Changed();
}

void Ragdoll::OnDestroy() { Changed(); }

void Ragdoll::SetParts(std::vector<Handle<Rigidbody>> parts) {
    parts_ = std::move(parts);
    Changed();
}

void Ragdoll::Changed() {
    if (PhysicsWorld* world = Engine::Get().FindSystem<PhysicsWorld>()) world->RagdollChanged();
}

// Only the first entry is tried: if its handle gives null, no later part stands in for it.
Rigidbody* Ragdoll::root() const { return parts_.empty() ? nullptr : parts_.front().Get(); }

void Ragdoll::SetKinematic(bool kinematic) {
    for (const auto& part : parts_)
        if (Rigidbody* rb = part.Get()) rb->SetKinematic(kinematic);
}

// Parts whose handle gives null are passed over, so an empty list also counts as kinematic.
bool Ragdoll::isKinematic() const {
    for (const auto& part : parts_)
        if (Rigidbody* rb = part.Get(); rb && !rb->isKinematic()) return false;
    return true;
}

void Ragdoll::AddForceToRoot(const Vec3& force, ForceMode mode) {
    if (Rigidbody* rb = root()) rb->AddForce(force, mode);
}

}  // namespace engine
