/*
 * Ties two bodies together through a record that the physics world owns while the joint is
 * enabled. A change of settings or partner only marks that record, and the constraint is made
 * afresh at the world's next rebuild.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Engine.h"
#include "engine/physics/detail/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Joint::Joint(const JointSettings& settings, Handle<Rigidbody> connectedBody)
    : settings_(settings), connectedBody_(std::move(connectedBody)) {}

// Copying the handle lets a cloned ragdoll point at its own cloned parts.
Joint::Joint(const Joint& other) : Component(other), settings_(other.settings_), connectedBody_(other.connectedBody_) {}

Joint::~Joint() { Leave(); }

void Joint::OnEnable() { Engine::Get().System<PhysicsWorld>().Add(*this); }

void Joint::OnDisable() { Leave(); }

void Joint::OnDestroy() { Leave(); }

// Remove clears rec_, so leaving again on destruction does nothing.
void Joint::Leave() {
    if (rec_) rec_->world->Remove(*this);
}

void Joint::Changed() {
    if (rec_) rec_->world->MarkChanged(*this);
}

void Joint::SetSettings(const JointSettings& settings) {
    settings_ = settings;
    Changed();
}

void Joint::SetConnectedBody(Handle<Rigidbody> body) {
    connectedBody_ = std::move(body);
    Changed();
}

// A record without a constraint is a joint still waiting, for example for its partner to enter the
// world.
bool Joint::isConnected() const { return rec_ && rec_->constraint; }

}  // namespace engine
