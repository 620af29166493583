// PhysicsWorld: the fixed step, transform syncing and contact reports.
#include <algorithm>
#include <tuple>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {

// Solid volumes closer than this count as touching (resting contacts hover around zero).
constexpr float kContactOffset = 0.01f;

bool KeyLess(const ContactPair& x, const ContactPair& y) {
    return std::tie(x.a, x.b, x.trigger) < std::tie(y.a, y.b, y.trigger);
}
bool KeyEqual(const ContactPair& x, const ContactPair& y) {
    return x.a == y.a && x.b == y.b && x.trigger == y.trigger;
}

ColliderRec* Resolve(const btCollisionObject* o, int index) {
    if (o->getUserIndex() == kColliderRec) return static_cast<ColliderRec*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyRec) return nullptr;
    auto* body = static_cast<BodyRec*>(o->getUserPointer());
    if (body->children.size() == 1) return body->children[0];
    if (index >= 0 && index < static_cast<int>(body->children.size())) return body->children[static_cast<std::size_t>(index)];
    return nullptr;
}

bool IsDynamic(const ColliderRec& r) { return r.builtBody && !r.builtBody->builtKinematic; }

void Notify(GameObject* target, ContactEvent type, const Handle<GameObject>& targetHandle, GameObject& other,
            const Handle<GameObject>& otherHandle) {
    if (!target || !target->activeInHierarchy()) return;
    // A scene being unloaded reacts to nothing: its volumes' exits are not news to anybody.
    if (target->scene().isUnloading() || other.scene().isUnloading()) return;
    // Indices, not iterators: a hook may add components.
    for (std::size_t i = 0; i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        if (c->IsDestroying()) continue;
        switch (type) {
        case ContactEvent::TriggerEnter: c->OnTriggerEnter(other); break;
        case ContactEvent::TriggerStay: c->OnTriggerStay(other); break;
        case ContactEvent::TriggerExit: c->OnTriggerExit(other); break;
        case ContactEvent::CollisionEnter: c->OnCollisionEnter(other); break;
        case ContactEvent::CollisionExit: c->OnCollisionExit(other); break;
        }
        if (!targetHandle || !otherHandle || !target->activeInHierarchy()) return;
    }
}

}  // namespace

void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *impl_;
    m.FreeGarbage();
    m.Rebuild();
    m.SyncPoses();
    m.ApplyDynamics(dt);
    m.pairs.step = m.steps + 1;
    // One Bullet step of exactly dt: no accumulator of our own, no interpolation.
    m.world.stepSimulation(dt, 0, dt);
    ++m.steps;
    m.WriteBack();
    m.CollectContacts();
    m.Deliver();
}

void PhysicsWorld::SyncTransforms() {
    Impl& m = *impl_;
    m.FreeGarbage();
    m.Rebuild();
    m.SyncPoses();
    m.world.updateAabbs();
}

void PhysicsWorld::Impl::SyncPoses() {
    // Only what moved since the last push: a transform whose version reads the same still has
    // the pose Bullet holds (Bullet moves neither static volumes nor kinematic bodies itself).
    for (auto& b : bodies) {
        if (!b->body || !b->rigid) continue;
        Rigidbody& rb = *b->body;
        Transform& t = rb.transform();
        if (rb.hasMovePosition_) t.SetPosition(rb.movePosition_);
        if (rb.hasMoveRotation_) t.SetRotation(rb.moveRotation_);
        rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
        const std::uint32_t version = t.version();
        if (version == b->syncedVersion) continue;
        b->syncedVersion = version;
        const Vec3 pos = t.position();
        const Quat rot = t.rotation();
        if (b->builtKinematic) {
            // Bullet derives the kinematic velocity from the previous pose.
            b->rigid->setWorldTransform(btTransform(ToBt(rot), ToBt(pos)));
            b->movedForStep = steps + 1;
        } else if (pos != b->lastPos || rot != b->lastRot) {
            // Moved by code since the last step: teleport, keeping the velocity.
            b->rigid->setCenterOfMassTransform(btTransform(ToBt(rot), ToBt(pos)));
        }
        b->lastPos = pos;
        b->lastRot = rot;
    }
    for (auto& c : colliders) {
        if (!c->collider || !c->built || !c->shape) continue;
        const Transform& t = c->collider->transform();
        const bool standalone = c->standalone != nullptr;
        const bool child = !standalone && c->childIndex >= 0 && c->builtBody && c->builtBody->rigid &&
                           &t != &c->builtBody->body->transform();
        if (!standalone && !child) continue;
        const std::uint32_t version = t.version();
        if (version == c->syncedVersion) continue;
        c->syncedVersion = version;
        const Vec3 pos = t.position();
        const Quat rot = t.rotation();
        if (pos == c->lastPos && rot == c->lastRot) continue;
        c->lastPos = pos;
        c->lastRot = rot;
        c->movedForStep = steps + 1;
        const Vec3 center = c->collider->center() * t.lossyScale();
        if (standalone) {
            c->standalone->setWorldTransform(btTransform(ToBt(rot), ToBt(pos + rot * center)));
            if (!c->standalone->isActive()) world.updateSingleAabb(c->standalone.get());
        } else {
            // A volume on a child object of its body: follow the child's local moves.
            const btTransform bodyPose(ToBt(c->builtBody->lastRot), ToBt(c->builtBody->lastPos));
            const btTransform pose = bodyPose.inverse() * btTransform(ToBt(rot), ToBt(pos + rot * center));
            c->childPose = pose;
            c->builtBody->compound->updateChildTransform(c->childIndex, pose, true);
            c->builtBody->movedForStep = steps + 1;
        }
    }
}

void PhysicsWorld::Impl::ApplyDynamics(float dt) {
    for (auto& b : bodies) {
        if (!b->body || !b->rigid) continue;
        Rigidbody& rb = *b->body;
        btRigidBody& r = *b->rigid;
        if (!b->builtKinematic) {
            btVector3 v = rb.velocityDirty_ ? ToBt(rb.velocity_) : r.getLinearVelocity();
            btVector3 w = rb.angularVelocityDirty_ ? ToBt(rb.angularVelocity_) : r.getAngularVelocity();
            v += ToBt(rb.pendingDeltaV_);
            w += ToBt(rb.pendingDeltaW_) + r.getInvInertiaTensorWorld() * ToBt(rb.pendingAngularImpulse_);
            if (rb.drag() > 0.0f) v *= 1.0f / (1.0f + rb.drag() * dt);
            if (rb.angularDrag() > 0.0f) w *= 1.0f / (1.0f + rb.angularDrag() * dt);
            // Frozen axes stay frozen whatever code asked for.
            v *= r.getLinearFactor();
            w *= r.getAngularFactor();
            r.setLinearVelocity(v);
            r.setAngularVelocity(w);
            if (rb.pendingForce_ != Vec3(0.0f)) r.applyCentralForce(ToBt(rb.pendingForce_));
            if (rb.pendingTorque_ != Vec3(0.0f)) r.applyTorque(ToBt(rb.pendingTorque_));
        }
        // Kinematic bodies ignore forces and velocities: they move only with their transform.
        rb.pendingForce_ = rb.pendingTorque_ = rb.pendingDeltaV_ = rb.pendingDeltaW_ = rb.pendingAngularImpulse_ = Vec3(0.0f);
        rb.velocityDirty_ = rb.angularVelocityDirty_ = false;
    }
}

void PhysicsWorld::Impl::WriteBack() {
    writeOrder.clear();
    for (auto& b : bodies) {
        if (!b->body || !b->rigid) continue;
        if (b->builtKinematic) {
            b->body->velocity_ = FromBt(b->rigid->getLinearVelocity());
            b->body->angularVelocity_ = FromBt(b->rigid->getAngularVelocity());
            continue;
        }
        int depth = 0;
        for (const Transform* t = b->body->transform().parent(); t; t = t->parent()) ++depth;
        b->depth = depth;
        writeOrder.push_back(b.get());
    }
    // Parents first, so a child's pose is written after its parent moved (insertion sort: few
    // bodies, no allocation, stable).
    for (std::size_t i = 1; i < writeOrder.size(); ++i)
        for (std::size_t j = i; j > 0 && writeOrder[j - 1]->depth > writeOrder[j]->depth; --j)
            std::swap(writeOrder[j - 1], writeOrder[j]);
    for (BodyRec* b : writeOrder) {
        Rigidbody& rb = *b->body;
        Transform& t = rb.transform();
        const btTransform& pose = b->rigid->getWorldTransform();
        t.SetPosition(FromBt(pose.getOrigin()));
        t.SetRotation(FromBt(pose.getRotation()));
        // Remember what the transform reads back, so only a move by code counts as a teleport.
        b->lastPos = t.position();
        b->lastRot = t.rotation();
        b->syncedVersion = t.version();
        rb.velocity_ = FromBt(b->rigid->getLinearVelocity());
        rb.angularVelocity_ = FromBt(b->rigid->getAngularVelocity());
    }
}

void PhysicsWorld::Impl::CollectContacts() {
    current.clear();
    // Room for several touching points per volume, taken when a level's volumes arrive: the
    // busiest moment of a race would otherwise grow the lists in the middle of it.
    const std::size_t room = 4 * colliders.size();
    if (current.capacity() < room) current.reserve(room);
    if (previous.capacity() < room) previous.reserve(room);
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            ColliderRec* a = Resolve(m->getBody0(), p.m_index0);
            ColliderRec* b = Resolve(m->getBody1(), p.m_index1);
            if (!a || !b || a == b || !a->collider || !b->collider) continue;
            const bool trigger = a->builtTrigger || b->builtTrigger;
            const float d = p.getDistance();
            if (trigger ? d >= 0.0f : d > kContactOffset) continue;
            if (!trigger && !IsDynamic(*a) && !IsDynamic(*b)) continue;
            if (a->serial > b->serial) std::swap(a, b);
            current.push_back(ContactPair{a->serial, b->serial, trigger, a, b});
        }
    }
    std::sort(current.begin(), current.end(), KeyLess);
    current.erase(std::unique(current.begin(), current.end(), KeyEqual), current.end());

    // Exits first, then enters and stays, each in pair order.
    std::size_t i = 0, j = 0;
    while (i < previous.size()) {
        while (j < current.size() && KeyLess(current[j], previous[i])) ++j;
        if (j >= current.size() || !KeyEqual(current[j], previous[i]))
            QueueEvent(previous[i].trigger ? ContactEvent::TriggerExit : ContactEvent::CollisionExit, previous[i]);
        ++i;
    }
    i = j = 0;
    while (j < current.size()) {
        while (i < previous.size() && KeyLess(previous[i], current[j])) ++i;
        const bool known = i < previous.size() && KeyEqual(previous[i], current[j]);
        if (!known) QueueEvent(current[j].trigger ? ContactEvent::TriggerEnter : ContactEvent::CollisionEnter, current[j]);
        else if (current[j].trigger) QueueEvent(ContactEvent::TriggerStay, current[j]);
        ++j;
    }
    previous.swap(current);
}

void PhysicsWorld::Impl::QueueEvent(ContactEvent type, const ContactPair& pair) {
    PendingEvent e{type, pair.ra->object, {}, pair.rb->object, {}, pair.ra, pair.rb, false};
    if (pair.ra->builtBody) e.aBody = pair.ra->builtBody->object;
    if (pair.rb->builtBody) e.bBody = pair.rb->builtBody->object;
    events.push_back(std::move(e));
}

void PhysicsWorld::Impl::QueueExitsOf(const ColliderRec& rec) {
    for (const ContactPair& p : previous) {
        if (p.ra != &rec && p.rb != &rec) continue;
        // A pair whose enter is still undelivered simply never happened; an undelivered stay
        // is dropped in favour of the exit.
        bool unheard = false;
        for (std::size_t i = delivered; i < events.size(); ++i) {
            PendingEvent& e = events[i];
            if (e.cancelled || e.ra != p.ra || e.rb != p.rb) continue;
            const bool eventTrigger = e.type == ContactEvent::TriggerEnter || e.type == ContactEvent::TriggerStay ||
                                      e.type == ContactEvent::TriggerExit;
            if (eventTrigger != p.trigger) continue;
            const bool enter = e.type == ContactEvent::TriggerEnter || e.type == ContactEvent::CollisionEnter;
            const bool stay = e.type == ContactEvent::TriggerStay;
            if (enter) unheard = true;
            if (enter || stay) e.cancelled = true;
        }
        if (!unheard) QueueEvent(p.trigger ? ContactEvent::TriggerExit : ContactEvent::CollisionExit, p);
    }
    std::erase_if(previous, [&](const ContactPair& p) { return p.ra == &rec || p.rb == &rec; });
}

void PhysicsWorld::Impl::Deliver() {
    // Hooks may add or remove volumes; those queue further events, delivered in this loop.
    if (dispatching) return;
    dispatching = true;
    while (delivered < events.size()) {
        const PendingEvent e = std::move(events[delivered++]);
        if (e.cancelled) continue;
        GameObject* a = e.a.Get();
        GameObject* b = e.b.Get();
        if (!a || !b) continue;
        Notify(a, e.type, e.a, *b, e.b);
        if (GameObject* ab = e.aBody.Get(); ab && ab != a && e.b) Notify(ab, e.type, e.aBody, *b, e.b);
        if (!e.a || !e.b) continue;
        Notify(b, e.type, e.b, *a, e.a);
        if (GameObject* bb = e.bBody.Get(); bb && bb != b && e.a) Notify(bb, e.type, e.bBody, *a, e.a);
    }
    events.clear();
    delivered = 0;
    dispatching = false;
}

}  // namespace engine
