/*
 * Holds a character's body parts through handles and passes kinematic switches and throws on to
 * them, passing over handles that give null.
 */
#include "engine/physics/Ragdoll.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Ragdoll::Awake() {
    if (!parts_.empty()) return;
    std::vector<Rigidbody*> found;
    gameObject().GetComponentsInChildren<Rigidbody>(found, true);
    // The object's own body is left out, so it can never become entry 0, the root, here.
    for (Rigidbody* rb : found)
        if (&rb->gameObject() != &gameObject()) parts_.emplace_back(rb);
}

Rigidbody* Ragdoll::root() const { return parts_.empty() ? nullptr : parts_.front().Get(); }

void Ragdoll::SetKinematic(bool kinematic) {
    for (const auto& part : parts_)
        if (Rigidbody* rb = part.Get()) rb->SetKinematic(kinematic);
}

// An empty list, or one whose handles all give null, counts as kinematic.
bool Ragdoll::isKinematic() const {
    for (const auto& part : parts_)
        if (Rigidbody* rb = part.Get(); rb && !rb->isKinematic()) return false;
    return true;
}

void Ragdoll::AddForceToRoot(const Vec3& force, ForceMode mode) {
    if (Rigidbody* rb = root()) rb->AddForce(force, mode);
}

}  // namespace engine
