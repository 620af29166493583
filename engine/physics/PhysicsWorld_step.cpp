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

// The volume a contact point is on; with index -1, only a side that is one volume answers.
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
    std::uint8_t bit = 0;
    switch (type) {
    case ContactEvent::TriggerEnter: bit = Component::kTriggerEnter; break;
    case ContactEvent::TriggerStay: bit = Component::kTriggerStay; break;
    case ContactEvent::TriggerExit: bit = Component::kTriggerExit; break;
    case ContactEvent::CollisionEnter: bit = Component::kCollisionEnter; break;
    case ContactEvent::CollisionExit: bit = Component::kCollisionExit; break;
    }
    // Indices, not iterators: a hook may add components.
    for (std::size_t i = 0; i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        if (c->IsDestroying() || !c->MayHear(bit)) continue;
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
    m.WakeOnMovedSupports();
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
            Wake(*b);
        } else if (pos != b->lastPos || rot != b->lastRot) {
            // Moved by code since the last step: teleport, keeping the velocity.
            b->rigid->setCenterOfMassTransform(btTransform(ToBt(rot), ToBt(pos)));
            b->movedForStep = steps + 1;
            Wake(*b);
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
            Wake(*c->builtBody);
        }
    }
}

void PhysicsWorld::Impl::WakeOnMovedSupports() {
    // Bullet drops a pair whose bounds came apart before it looks at it, so a body resting on
    // a volume that code moved or rebuilt would never learn it lost its support.
    const auto moved = [&](const ColliderRec& r) {
        return (r.builtBody ? r.builtBody->movedForStep : r.movedForStep) > steps;
    };
    for (const ContactPair& p : previous) {
        if (p.trigger) continue;  // a trigger holds nothing up
        if (p.rb->builtBody && moved(*p.ra)) Wake(*p.rb->builtBody);
        if (p.ra->builtBody && moved(*p.rb)) Wake(*p.ra->builtBody);
    }
}

void PhysicsWorld::Impl::ApplyDynamics(float dt) {
    for (auto& b : bodies) {
        if (!b->body || !b->rigid) continue;
        Rigidbody& rb = *b->body;
        btRigidBody& r = *b->rigid;
        if (!b->builtKinematic) {
            // Whatever code asks of a body wakes it; a resting body left alone sleeps on.
            if (rb.velocityDirty_ || rb.angularVelocityDirty_ || rb.pendingDeltaV_ != Vec3(0.0f) ||
                rb.pendingDeltaW_ != Vec3(0.0f) || rb.pendingAngularImpulse_ != Vec3(0.0f) ||
                rb.pendingForce_ != Vec3(0.0f) || rb.pendingTorque_ != Vec3(0.0f))
                r.activate(true);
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
        // Kinematic bodies follow their transforms, and a sleeping body is where it was written.
        if (b->builtKinematic || !b->rigid->isActive()) {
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

namespace {
std::size_t KeyHash(std::uint64_t a, std::uint64_t b, bool trigger) {
    std::uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + (trigger ? 0x632BE59BD9B4E019ull : 0)) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(h ^ (h >> 29));
}
}  // namespace

ContactSlot* PhysicsWorld::Impl::FindContact(std::uint64_t a, std::uint64_t b, bool trigger, bool& found) {
    const std::size_t mask = contactTable.size() - 1;
    for (std::size_t i = KeyHash(a, b, trigger) & mask;; i = (i + 1) & mask) {
        ContactSlot& slot = contactTable[i];
        if (slot.gen != contactGen) {
            found = false;
            return &slot;
        }
        if (slot.a == a && slot.b == b && slot.trigger == trigger) {
            found = true;
            return &slot;
        }
    }
}

void PhysicsWorld::Impl::NoteContact(ColliderRec* a, ColliderRec* b, bool trigger) {
    if (a->serial > b->serial) std::swap(a, b);
    bool found = false;
    ContactSlot* slot = FindContact(a->serial, b->serial, trigger, found);
    if (found) {
        if (slot->index >= 0) previous[static_cast<std::size_t>(slot->index)].seen = contactGen;
        return;
    }
    // Half full at most, so a look-up ends soon: grow (rarely, a busier step than any before).
    if (2 * (previous.size() + added.size() + 1) > contactTable.size()) {
        GrowContactTable(4 * (previous.size() + added.size() + 1));
        slot = FindContact(a->serial, b->serial, trigger, found);
    }
    *slot = ContactSlot{a->serial, b->serial, contactGen, -1, trigger};
    added.push_back(ContactPair{a->serial, b->serial, trigger, a, b});
}

void PhysicsWorld::Impl::GrowContactTable(std::size_t pairs) {
    std::size_t size = 16;
    while (size < 2 * pairs) size *= 2;
    if (size <= contactTable.size()) return;
    // Generations start again at 1: the pairs this collection found again keep their mark.
    const std::uint32_t now = contactGen;
    for (ContactPair& p : previous) p.seen = now != 0 && p.seen == now ? 1 : 0;
    contactTable.assign(size, ContactSlot{});
    contactGen = 0;
    IndexPrevious();
    bool found = false;
    for (const ContactPair& p : added) *FindContact(p.a, p.b, p.trigger, found) = ContactSlot{p.a, p.b, contactGen, -1, p.trigger};
}

void PhysicsWorld::Impl::IndexPrevious() {
    // A new generation empties the table without touching it.
    if (++contactGen == 0) {
        for (ContactSlot& slot : contactTable) slot.gen = 0;
        contactGen = 1;
    }
    bool found = false;
    for (std::size_t i = 0; i < previous.size(); ++i) {
        const ContactPair& p = previous[i];
        *FindContact(p.a, p.b, p.trigger, found) = ContactSlot{p.a, p.b, contactGen, static_cast<int>(i), p.trigger};
    }
}

void PhysicsWorld::Impl::CollectContacts() {
    // Room for several touching points per volume, taken when a level's volumes arrive: the
    // busiest moment of a race would otherwise grow the lists in the middle of it.
    const std::size_t room = 4 * colliders.size();
    if (current.capacity() < room) current.reserve(room);
    if (previous.capacity() < room) previous.reserve(room);
    if (added.capacity() < room) added.reserve(room);
    if (contactTable.size() < 2 * room) GrowContactTable(room);
    // Last step's pairs, sorted, are looked up as this step's points come; only the pairs that
    // began touching are sorted, so the work follows the pairs that changed, not all of them.
    added.clear();
    IndexPrevious();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        // A manifold between two single volumes is one pair: the first point close enough says it.
        ColliderRec* single0 = Resolve(m->getBody0(), -1);
        ColliderRec* single1 = Resolve(m->getBody1(), -1);
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            ColliderRec* a = single0 ? single0 : Resolve(m->getBody0(), p.m_index0);
            ColliderRec* b = single1 ? single1 : Resolve(m->getBody1(), p.m_index1);
            if (!a || !b || a == b || !a->collider || !b->collider) continue;
            const bool trigger = a->builtTrigger || b->builtTrigger;
            const float d = p.getDistance();
            if (trigger ? d >= 0.0f : d > kContactOffset) continue;
            if (!trigger && !IsDynamic(*a) && !IsDynamic(*b)) continue;
            NoteContact(a, b, trigger);
            if (single0 && single1) break;
        }
    }
    std::sort(added.begin(), added.end(), KeyLess);

    // Exits first, then enters and stays, each in pair order.
    for (const ContactPair& p : previous)
        if (p.seen != contactGen) QueueEvent(p.trigger ? ContactEvent::TriggerExit : ContactEvent::CollisionExit, p);
    current.clear();
    std::size_t i = 0, j = 0;
    while (true) {
        while (i < previous.size() && previous[i].seen != contactGen) ++i;
        const bool old = i < previous.size();
        if (!old && j >= added.size()) break;
        if (old && (j >= added.size() || KeyLess(previous[i], added[j]))) {
            if (previous[i].trigger) QueueEvent(ContactEvent::TriggerStay, previous[i]);
            current.push_back(previous[i++]);
        } else {
            QueueEvent(added[j].trigger ? ContactEvent::TriggerEnter : ContactEvent::CollisionEnter, added[j]);
            current.push_back(added[j++]);
        }
    }
    previous.swap(current);
}

void PhysicsWorld::Impl::QueueEvent(ContactEvent type, const ContactPair& pair) {
    events.push_back(PendingEvent{type, pair.ra, pair.rb, pair.ra->builtBody, pair.rb->builtBody, false});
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
        // A copy: hooks may queue more events, moving the list.
        const PendingEvent e = events[delivered++];
        if (e.cancelled) continue;
        const Handle<GameObject>& ha = e.ra->object;
        const Handle<GameObject>& hb = e.rb->object;
        GameObject* a = ha.Get();
        GameObject* b = hb.Get();
        if (!a || !b) continue;
        Notify(a, e.type, ha, *b, hb);
        if (e.aBody)
            if (GameObject* ab = e.aBody->object.Get(); ab && ab != a && hb) Notify(ab, e.type, e.aBody->object, *b, hb);
        if (!ha || !hb) continue;
        Notify(b, e.type, hb, *a, ha);
        if (e.bBody)
            if (GameObject* bb = e.bBody->object.Get(); bb && bb != b && ha) Notify(bb, e.type, e.bBody->object, *a, ha);
    }
    events.clear();
    delivered = 0;
    dispatching = false;
}

}  // namespace engine
