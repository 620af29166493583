/*
 * Keeps a body's settings and gathers the requests made between physics steps. Most setters store
 * their value and mark the body's record through Changed; velocities, forces and moves wait in
 * fields the world consumes. The link to the world is rec_: while it is null, setters still store,
 * but no world is told.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/detail/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The floor on mass keeps the division in AddForce away from zero.
Rigidbody::Rigidbody(const RigidbodySettings& settings) : settings_(settings) {
    settings_.mass = std::max(settings_.mass, 1e-4f);
}

// A clone starts at rest and outside any world.
Rigidbody::Rigidbody(const Rigidbody& other) : Component(other), settings_(other.settings_) {}

Rigidbody::~Rigidbody() { Leave(); }

void Rigidbody::OnEnable() { Engine::Get().System<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() {
    Leave();
    velocity_ = angularVelocity_ = Vec3(0.0f);
}

void Rigidbody::OnDestroy() { Leave(); }

// Reached from disabling, destruction and the destructor alike; without a record it does nothing.
void Rigidbody::Leave() {
    if (rec_) rec_->world->Remove(*this);
}

bool Rigidbody::isSleeping() const { return rec_ && rec_->rigid && rec_->inWorld && !rec_->rigid->isActive(); }

void Rigidbody::Changed() {
    if (rec_) rec_->world->MarkChanged(*this);
}

// Goes through the single setters so that their limits hold here too.
void Rigidbody::SetSettings(const RigidbodySettings& s) {
    SetMass(s.mass);
    SetKinematic(s.isKinematic);
    SetUseGravity(s.useGravity);
    SetDrag(s.drag);
    SetAngularDrag(s.angularDrag);
    SetConstraints(s.constraints);
}

void Rigidbody::SetMass(float mass) {
    settings_.mass = std::max(mass, 1e-4f);
    Changed();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (settings_.isKinematic == kinematic) return;
    settings_.isKinematic = kinematic;
    Changed();
}

void Rigidbody::SetUseGravity(bool use) {
    if (settings_.useGravity == use) return;
    settings_.useGravity = use;
    Changed();
}

void Rigidbody::SetDrag(float drag) { settings_.drag = std::max(drag, 0.0f); }

void Rigidbody::SetAngularDrag(float drag) { settings_.angularDrag = std::max(drag, 0.0f); }

void Rigidbody::SetConstraints(std::uint8_t constraints) {
    if (settings_.constraints == constraints) return;
    settings_.constraints = constraints;
    Changed();
}

// The flag tells a velocity set by code from one left by the last step.
void Rigidbody::SetVelocity(const Vec3& v) {
    velocity_ = v;
    velocityDirty_ = true;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    angularVelocity_ = w;
    angularVelocityDirty_ = true;
}

// Sums into newtons or m/s with the mass at the time of the call. With mass 2, a vector of length
// 10 adds 10 N as Force, 20 N as Acceleration, 5 m/s as Impulse and 10 m/s as VelocityChange.
void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Acceleration: pendingForce_ += force * settings_.mass; break;
    case ForceMode::Impulse: pendingDeltaV_ += force / settings_.mass; break;
    case ForceMode::VelocityChange: pendingDeltaV_ += force; break;
    }
}

// Angular impulse is summed apart, since turning it into a spin needs the inertia, which is not
// held here. Acceleration is scaled by the step: 10 rad/s² over 0.02 s adds 0.2 rad/s.
void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: pendingTorque_ += torque; break;
    case ForceMode::Acceleration: pendingDeltaW_ += torque * Time::fixedDeltaTime; break;
    case ForceMode::Impulse: pendingAngularImpulse_ += torque; break;
    case ForceMode::VelocityChange: pendingDeltaW_ += torque; break;
    }
}

// Unlike forces, moves do not add up: the last call before the step wins.
void Rigidbody::MovePosition(const Vec3& position) {
    movePosition_ = position;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    moveRotation_ = glm::normalize(rotation);
    hasMoveRotation_ = true;
}

}  // namespace engine
