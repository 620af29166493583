#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/detail/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// A clone has the same settings and joins a world of its own accord when it wakes.
Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_), center_(other.center_) {}

Collider::~Collider() { Leave(); }

void Collider::OnEnable() { Engine::Get().System<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() { Leave(); }

void Collider::OnDestroy() { Leave(); }

void Collider::Leave() {
    if (rec_) rec_->world->Remove(*this);
}

void Collider::SetTrigger(bool trigger) { isTrigger_ = trigger; }

void Collider::SetCenter(const Vec3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() { ++shapeVersion_; }

Rigidbody* Collider::attachedRigidbody() const {
    return rec_ && rec_->builtBody ? rec_->builtBody->body : nullptr;
}

}  // namespace engine
