/*
 * Mirrors colliders, rigidbodies and joints into Bullet through one heap record per component.
 * Adding a component makes a record and leaves the Bullet work to Rebuild, which turns the dirty
 * marks into changes in a fixed order: attachments, new bodies, colliders, compounds and body
 * state, joints. Records point at each other with raw pointers, so removal takes the Bullet side
 * apart at once but leaves the record itself for FreeGarbage. The pair cache carries Bullet's
 * processing order over from step to step, skips trigger pairs where nothing moved and wakes
 * sleeping bodies that a moved or new solid volume reaches.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/detail/BulletHeap.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {

// Bullet's blocks come from our heap from the start: installed while the program starts, before
// any Bullet object can exist (blocks from Bullet's own heap must never reach ours).
const bool kBulletHeapReady = (BulletHeap::Install(), true);

// Most volumes one world takes (far beyond any level).
constexpr unsigned kMaxHandles = 16384;
// Smallest half extent or radius handed to Bullet, so a size or scale of 0 gives a very thin shape
// instead of a degenerate one: a flat box still gets a thickness of 0.002.
constexpr float kMinExtent = 0.001f;

Vec3 Abs(const Vec3& v) { return Vec3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }

// Scale is left out because a btTransform is used here for rotation and position alone; MakeShape
// bakes the scale into the shape.
btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

// The volume's own pose: its object's position and rotation, moved by the scaled center.
btTransform VolumePose(const Transform& t, const Vec3& scaledCenter) {
    // The center turns with the object: a scaled center of (2, 0, 0) on an object turned 90
    // degrees about Y lands at (0, 0, -2) from its position.
    const Quat r = t.rotation();
    return btTransform(ToBt(r), ToBt(t.position() + r * scaledCenter));
}

// Returns null when the description gives no usable shape. `scale` must be non-negative, as
// BuildCollider passes it. For a mesh, `meshOut` receives the triangles: the Bullet shape refers
// to them without owning them, so they must outlive it.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const Vec3& scale,
                                            std::unique_ptr<btTriangleMesh>& meshOut) {
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        // Bullet takes half extents while the settings give full edges: size 2 at scale 3 gives a
        // half extent of 3.
        const Vec3 half = glm::max(Abs(s.size) * scale * 0.5f, Vec3(kMinExtent));
        return std::make_unique<btBoxShape>(ToBt(half));
    }
    case ColliderShape::Kind::Sphere: {
        // A sphere can't be stretched, so the largest axis decides: radius 0.5 under scale (1, 2,
        // 1) becomes 1.
        const float k = std::max({scale.x, scale.y, scale.z});
        return std::make_unique<btSphereShape>(std::max(std::fabs(s.radius) * k, kMinExtent));
    }
    case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(s.direction, 0, 2);
        const float along = scale[axis];
        // Length follows the scale along the capsule's own axis and thickness the larger of the
        // other two, so the round cross-section covers an uneven scale.
        const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        const float radius = std::max(std::fabs(s.radius) * across, kMinExtent);
        // Bullet's capsule height leaves out the two round caps. Height 1.8 with radius 0.45 gives
        // a cylinder of 0.9; a height below the diameter gives 0, which is a sphere.
        const float cylinder = std::max(std::fabs(s.height) * along - 2.0f * radius, 0.0f);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    case ColliderShape::Kind::Mesh: {
        if (!s.mesh || s.mesh->indices.size() < 3) return nullptr;
        const auto& v = s.mesh->vertices;
        const auto& idx = s.mesh->indices;
        auto mesh = std::make_unique<btTriangleMesh>(true, false);
        int added = 0;
        // One or two indices left over at the end are ignored, and a triangle naming a vertex that
        // doesn't exist is skipped without losing the rest of the mesh.
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
            mesh->addTriangle(ToBt(v[idx[i]] * scale), ToBt(v[idx[i + 1]] * scale), ToBt(v[idx[i + 2]] * scale));
            ++added;
        }
        if (added == 0) return nullptr;
        // The shape keeps the address of the triangle mesh. Moving the unique_ptr into `meshOut`
        // afterwards changes the owner and not the address, so the reference holds.
        auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true, true);
        meshOut = std::move(mesh);
        return shape;
    }
    }
    return nullptr;
}

template <class Rec>
void EraseDead(std::vector<std::unique_ptr<Rec>>& list, bool (*alive)(const Rec&)) {
    std::erase_if(list, [&](const std::unique_ptr<Rec>& r) { return !alive(*r); });
}

}  // namespace

// ---- Broadphase filter ----

namespace physics_detail {
namespace {
// What the pair filter needs to know of one side. The defaults describe a static solid volume with
// no body.
struct Side {
    const BodyRec* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
};
// Reads the built state and not the component's present settings, because that is what the Bullet
// object was made from until the next Rebuild. An attached trigger reports its body but stays
// non-dynamic.
Side Classify(const btCollisionObject* o) {
    Side s;
    if (o->getUserIndex() == kColliderRec) {
        const auto* rec = static_cast<const ColliderRec*>(o->getUserPointer());
        s.body = rec->builtBody;
        s.trigger = rec->builtTrigger;
    } else if (o->getUserIndex() == kBodyRec) {
        const auto* rec = static_cast<const BodyRec*>(o->getUserPointer());
        s.body = rec;
        s.dynamic = !rec->builtKinematic;
    }
    return s;
}

// A dynamic body Bullet simulates this step (a sleeping one keeps its pose).
bool Moving(const BodyRec& rec) { return !rec.builtKinematic && rec.rigid && rec.rigid->isActive(); }

// Whether the object can have moved for `step`; `trigger` is set when it is a trigger volume.
bool MayMove(const btCollisionObject* o, std::int64_t step, bool& trigger) {
    if (o->getUserIndex() == kColliderRec) {
        const auto* rec = static_cast<const ColliderRec*>(o->getUserPointer());
        // Added to what the caller passed in, so one flag can gather the answer for both sides of
        // a pair.
        trigger = trigger || rec->builtTrigger;
        return rec->movedForStep >= step || (rec->builtBody && Moving(*rec->builtBody));
    }
    if (o->getUserIndex() == kBodyRec) {
        const auto* rec = static_cast<const BodyRec*>(o->getUserPointer());
        return rec->movedForStep >= step || Moving(*rec);
    }
    // Objects that carry neither kind of record count as moving, so their pairs are not skipped.
    return true;
}
}  // namespace

namespace {
// A volume without a body of its own that code moved for `step`.
bool MovedVolume(const btCollisionObject* o, std::int64_t step) {
    if (o->getUserIndex() != kColliderRec) return false;
    return static_cast<const ColliderRec*>(o->getUserPointer())->movedForStep >= step;
}

// Bullet leaves a pair alone when both sides are inactive, and a static volume always is: a
// resting body is woken here when a solid volume moved by code reaches it, or a new one arrives.
void WakeIfReached(const btBroadphasePair& pair, std::int64_t step) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Either side may be the sleeper, so both are tried in turn.
    for (int side = 0; side < 2; ++side) {
        btCollisionObject* sleeper = side == 0 ? o0 : o1;
        const btCollisionObject* other = side == 0 ? o1 : o0;
        // A trigger has no contact response, so its arrival leaves a sleeping body asleep.
        if (sleeper->isActive() || sleeper->getUserIndex() != kBodyRec || !other->hasContactResponse()) continue;
        if (static_cast<const BodyRec*>(sleeper->getUserPointer())->builtKinematic) continue;
        // A pair without an algorithm has not been processed yet, which is how a newly arrived
        // volume shows. For a known pair, the other volume must have been moved for this step.
        if (!pair.m_algorithm || MovedVolume(other, step)) sleeper->activate(true);
    }
}
}  // namespace

// Tells whether a trigger pair can be passed over this step because neither side moved. Solid
// pairs never qualify, since the result needs a trigger on one side.
bool OrderedPairCache::Resting(const btBroadphasePair& pair) const {
    // A pair never looked at has no contact points yet.
    if (!pair.m_algorithm || !pair.m_pProxy0 || !pair.m_pProxy1) return false;
    bool trigger = false;
    // The single `|` is needed: `||` would skip the second call once the first side moved, and
    // `trigger` would then miss a trigger on the second side.
    const bool moved = MayMove(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject), step, trigger) |
                       MayMove(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject), step, trigger);
    return trigger && !moved;
}

namespace {
// Bullet's processing order: by the pair's proxy ids, descending.
bool Before(const OrderedPairCache::Entry& x, const OrderedPairCache::Entry& y) {
    // Larger ids come first, for example (5, 2), then (5, 1), then (3, 4).
    return x.uid0 > y.uid0 || (x.uid0 == y.uid0 && x.uid1 > y.uid1);
}
// A missing proxy is written as -1.
OrderedPairCache::Entry EntryOf(const btBroadphasePair& p, int index) {
    return {index, p.m_pProxy0 ? p.m_pProxy0->m_uniqueId : -1, p.m_pProxy1 ? p.m_pProxy1->m_uniqueId : -1};
}
}  // namespace

// Bullet returns the existing pair when the two already overlap, so growth of the count is what
// tells a new pair. Bullet appends it, which makes the old count its slot.
btBroadphasePair* OrderedPairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    if (pair && getNumOverlappingPairs() > before) added_.push_back(EntryOf(*pair, before));
    return pair;
}

// Finds the live entry of a pair, or null. The new entries are searched first, because a pair that
// went and came back since the last sort has a dead entry in `order_` and a live one in `added_`.
// The pointer holds until either list changes.
OrderedPairCache::Entry* OrderedPairCache::Find(int uid0, int uid1) {
    for (Entry& e : added_)
        if (e.uid0 == uid0 && e.uid1 == uid1) return &e;
    const Entry key{0, uid0, uid1};
    // Binary search still works with dead entries in the list, because they keep their ids and
    // lose just their index.
    const auto at = std::lower_bound(order_.begin(), order_.end(), key, Before);
    if (at != order_.end() && at->uid0 == uid0 && at->uid1 == uid1 && at->index >= 0) return &*at;
    return nullptr;
}

// Keeps the remembered order in step with Bullet's removal, so one lost pair doesn't cost a full
// sort. Whenever the bookkeeping can't be trusted, it clears `orderKnown_` and the next
// UpdateOrder sorts everything.
void* OrderedPairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                              btDispatcher* dispatcher) {
    btBroadphasePair* pair = findPair(proxy0, proxy1);
    if (!pair || processing_ || !orderKnown_) {
        // `order_` is being walked at this moment and must not be edited, so the removal is made
        // good by a full sort at the next step.
        if (pair && processing_) orderKnown_ = false;
        return btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    }
    // Bullet moves the last pair into the slot of the one that goes.
    btBroadphasePairArray& all = getOverlappingPairArray();
    const int index = static_cast<int>(pair - &all[0]);
    const int last = all.size() - 1;
    // Both entries are copied before the removal, which overwrites the slot `pair` points at.
    const Entry gone = EntryOf(*pair, index);
    const Entry moved = EntryOf(all[last], last);
    void* result = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    Entry* g = Find(gone.uid0, gone.uid1);
    if (!g) {
        orderKnown_ = false;
        return result;
    }
    // Find may return an entry of either list, and the address tells which. New entries are still
    // unsorted, so one can be replaced by the last; a sorted one has to stay in place.
    const bool wasAdded = g >= added_.data() && g < added_.data() + added_.size();
    if (wasAdded) {
        *g = added_.back();
        added_.pop_back();
    } else {
        // Marked dead instead of erased, which keeps the list sorted and avoids shifting it.
        // `gone_` lets UpdateOrder work out how many live entries remain.
        g->index = -1;
        ++gone_;
    }
    // With five pairs, removing slot 1 moves the pair of slot 4 there, so its entry changes from 4
    // to 1. Removing the last slot moves nothing.
    if (index != last) {
        if (Entry* m = Find(moved.uid0, moved.uid1)) m->index = index;
        else orderKnown_ = false;
    }
    return result;
}

// Swapping with an empty vector gives the memory back, which clear() would not. With the order
// forgotten, the next use starts from SortAll.
void OrderedPairCache::ReleaseRoom() {
    std::vector<Entry>().swap(order_);
    std::vector<Entry>().swap(added_);
    std::vector<Entry>().swap(scratch_);
    orderKnown_ = false;
    gone_ = 0;
}

// Builds the order from the pair array alone, dropping dead and pending entries with whatever
// errors they held.
void OrderedPairCache::SortAll() {
    const btBroadphasePairArray& all = getOverlappingPairArray();
    order_.clear();
    for (int i = 0; i < all.size(); ++i) order_.push_back(EntryOf(all[i], i));
    // Pairs are unique, so this is the very order Bullet's own sort gives.
    std::sort(order_.begin(), order_.end(), Before);
    added_.clear();
    gone_ = 0;
    orderKnown_ = true;
    ++fullSorts_;
}

// Brings `order_` up to date at the cost of sorting the new pairs and one merge pass, which is
// cheap when few pairs change between steps.
void OrderedPairCache::UpdateOrder() {
    const btBroadphasePairArray& all = getOverlappingPairArray();
    // The counts must agree: 10 entries with 2 gone and 3 added have to match 11 pairs in Bullet.
    // A difference means that a change went unrecorded.
    if (!orderKnown_ || order_.size() - gone_ + added_.size() != static_cast<std::size_t>(all.size())) return SortAll();
    // Last step's order without the pairs that went, merged with the new ones, sorted.
    std::sort(added_.begin(), added_.end(), Before);
    scratch_.clear();
    std::size_t j = 0;
    for (const Entry& e : order_) {
        if (e.index < 0) continue;
        while (j < added_.size() && Before(added_[j], e)) scratch_.push_back(added_[j++]);
        scratch_.push_back(e);
    }
    while (j < added_.size()) scratch_.push_back(added_[j++]);
    order_.swap(scratch_);
    added_.clear();
    gone_ = 0;
    // Each entry still names its slot; anything else (a change made behind the cache's back)
    // falls back to sorting everything.
    for (const Entry& e : order_) {
        // An index is checked against the array before it is used, and then the ids, since a slot
        // in range may hold a different pair by now.
        if (e.index < 0 || e.index >= all.size()) return SortAll();
        const btBroadphasePair& p = all[e.index];
        if (!p.m_pProxy0 || !p.m_pProxy1 || p.m_pProxy0->m_uniqueId != e.uid0 || p.m_pProxy1->m_uniqueId != e.uid1)
            return SortAll();
    }
}

void OrderedPairCache::processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                                  const btDispatcherInfo& dispatchInfo) {
    // Without the deterministic flag Bullet's own loop runs, with neither the waking nor the
    // skipping below. The world's constructor sets the flag.
    if (!dispatchInfo.m_deterministicOverlappingPairs) {
        btHashedOverlappingPairCache::processAllOverlappingPairs(callback, dispatcher);
        return;
    }
    UpdateOrder();
    btBroadphasePairArray& all = getOverlappingPairArray();
    // While this is set, removeOverlappingPair leaves `order_` alone, so the loop's index and size
    // stay valid.
    processing_ = true;
    for (std::size_t i = 0; i < order_.size();) {
        btBroadphasePair& pair = all[order_[i].index];
        // Waking comes before the callback, because Bullet skips a pair whose two sides are both
        // inactive; the woken body then gets its contacts in this same step.
        if (pair.m_pProxy0 && pair.m_pProxy1) WakeIfReached(pair, step);
        if (Resting(pair)) {
            ++i;
            continue;
        }
        // As Bullet does: a pair the callback drops is removed and the same slot is looked at again.
        if (callback->processOverlap(pair)) removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        else ++i;
    }
    processing_ = false;
}

// Decides whether two volumes may form a pair at all. Bullet asks when the overlap begins, so a
// change to what is read here affects existing pairs only after the object is removed and added
// again.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // Both sides must accept each other's group; one refusal is enough to drop the pair.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    const Side a = Classify(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Side b = Classify(static_cast<const btCollisionObject*>(p1->m_clientObject));
    // Volumes of one body move together, so a body's own trigger does not report its solids.
    if (a.body && a.body == b.body) return false;
    // A character's ragdoll rides inside its main volume: the parts never touch that body.
    if (a.body && b.body && (a.body->listedBy == b.body->serial || b.body->listedBy == a.body->serial)) return false;
    // Nor does a part's trigger (a hand's) report the other parts of its own ragdoll as it swings.
    if ((a.trigger || b.trigger) && a.body && b.body && a.body->ragdoll != 0 && a.body->ragdoll == b.body->ragdoll)
        return false;
    // Two solids that the solver can't move have nothing to resolve. A kinematic body against a
    // static wall makes no pair here, while a trigger against either one does.
    return a.trigger || b.trigger || a.dynamic || b.dynamic;
}
}  // namespace physics_detail

// ---- Impl ----

PhysicsWorld::Impl::Impl(PhysicsWorld& owner)
    : self(owner),
      dispatcher(&config),
      broadphase(&pairs),
      world(&dispatcher, &broadphase, &solver, &config) {
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    pairs.setOverlapFilterCallback(&filter);
    // Selects the ordered path in processAllOverlappingPairs.
    world.getDispatchInfo().m_deterministicOverlappingPairs = true;
    // Bullet then refreshes bounds for active objects alone, so a sleeping static volume that is
    // moved needs its bounds updated explicitly.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    // Components may outlive the world: cut their links, then take everything out of Bullet
    // before the Bullet objects go.
    for (auto& j : joints) {
        // Constraints go before bodies because they refer to them.
        if (j->constraint) world.removeConstraint(j->constraint.get());
        if (j->joint) j->joint->rec_ = nullptr;
    }
    for (auto& b : bodies) {
        if (b->inWorld) world.removeRigidBody(b->rigid.get());
        if (b->body) b->body->rec_ = nullptr;
    }
    for (auto& c : colliders) {
        if (c->standalone) world.removeCollisionObject(c->standalone.get());
        if (c->collider) c->collider->rec_ = nullptr;
    }
    joints.clear();
    bodies.clear();
    colliders.clear();
}

// Frees the records that removal left unlinked. While events are being dispatched it returns with
// `garbage` still set, so a later call does the work.
void PhysicsWorld::Impl::FreeGarbage() {
    if (!garbage || dispatching) return;
    garbage = false;
    EraseDead<JointRec>(joints, [](const JointRec& r) { return r.joint != nullptr; });
    EraseDead<BodyRec>(bodies, [](const BodyRec& r) { return r.body != nullptr; });
    // Dead collider records are kept for Add to reuse. Moving them out leaves null entries behind,
    // which the erase below takes away.
    for (auto& c : colliders)
        if (!c->collider) spareColliders.push_back(std::move(c));
    std::erase(colliders, nullptr);
}

namespace {
bool Lists(const Ragdoll& ragdoll, const Rigidbody& part) {
    for (const auto& p : ragdoll.parts())
        if (p.Get() == &part) return true;
    return false;
}
}  // namespace

// Works out which body lists each part and which ragdoll each body belongs to, for the pair filter
// to read.
void PhysicsWorld::Impl::ResolveRagdolls() {
    // All links are cleared in a pass of their own, since the next loop writes into other bodies'
    // records and would otherwise wipe links it had just set.
    for (auto& b : bodies) {
        b->listedBy = 0;
        b->ragdoll = 0;
    }
    for (auto& b : bodies) {
        if (!b->body) continue;
        Transform& t = b->body->transform();
        b->resolvedParent = t.parent();
        if (const Ragdoll* ragdoll = t.gameObject().GetComponent<Ragdoll>())
            for (const auto& part : ragdoll->parts())
                if (Rigidbody* rb = part.Get(); rb && rb->rec_ && rb->rec_->world == &self) rb->rec_->listedBy = b->serial;
        // Climbs from the body itself to the nearest ragdoll that lists it. A ragdoll that does
        // not list it is passed over, and the climb goes on.
        for (const Transform* up = &t; up && b->ragdoll == 0; up = up->parent())
            if (const Ragdoll* ragdoll = up->gameObject().GetComponent<Ragdoll>(); ragdoll && Lists(*ragdoll, *b->body))
                b->ragdoll = ragdoll->GetInstanceID();
    }
}

// Gives each collider the nearest Rigidbody on its own object or above it. A collider under a
// forearm goes to the forearm's body and not to the torso's further up.
void PhysicsWorld::Impl::ResolveAttachments() {
    attachDirty = false;
    ResolveRagdolls();
    for (auto& rec : colliders) {
        if (!rec->collider) continue;
        BodyRec* found = nullptr;
        rec->resolvedParent = rec->collider->transform().parent();
        for (const Transform* t = &rec->collider->transform(); t && !found; t = t->parent()) {
            Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
            // A Rigidbody that isn't registered with this world is passed over, and the search
            // continues with the parent.
            if (rb && rb->rec_ && rb->rec_->world == &self) found = rb->rec_;
        }
        // Just the colliders whose body changed are rebuilt; the others keep their Bullet objects
        // and contacts.
        if (found != rec->body) {
            rec->body = found;
            rec->dirty = true;
        }
    }
}

// Runs the cheap comparisons first and works out the world scale only when the transform's version
// has changed.
bool PhysicsWorld::Impl::ColliderNeedsRebuild(ColliderRec& rec) {
    if (rec.dirty || !rec.built) return true;
    const Collider& c = *rec.collider;
    if (rec.builtVersion != c.shapeVersion() || rec.builtTrigger != c.isTrigger() || rec.builtBody != rec.body) return true;
    // The scale can only have changed with the transform.
    const std::uint32_t version = c.transform().version();
    if (version == rec.scaleVersion) return false;
    // Sizes ignore the sign of the scale, so going from 1 to -1 is no change here.
    if (Abs(c.transform().lossyScale()) != rec.builtScale) return true;
    // Remembering the version means that a moved but unscaled object pays for the scale once per
    // change and not at each call.
    rec.scaleVersion = version;
    return false;
}

// Applies the pending changes to Bullet. The order matters: colliders need to know their body,
// compounds need the shapes, and joints need bodies that are already in the world.
void PhysicsWorld::Impl::Rebuild() {
    // A volume moved under another parent may belong to another body now.
    for (std::size_t i = 0; i < colliders.size() && !attachDirty; ++i) {
        const ColliderRec& c = *colliders[i];
        if (c.collider && c.collider->transform().parent() != c.resolvedParent) attachDirty = true;
    }
    // A body moved under another parent may have joined or left a ragdoll.
    for (std::size_t i = 0; i < bodies.size() && !attachDirty; ++i) {
        const BodyRec& b = *bodies[i];
        if (b.body && b.body->transform().parent() != b.resolvedParent) attachDirty = true;
    }
    // Comes before the collider loop, because BuildCollider reads the body found here to choose
    // between compound and standalone object.
    if (attachDirty) ResolveAttachments();
    for (auto& b : bodies)
        if (b->body && !b->rigid) BuildBody(*b);
    for (auto& c : colliders) {
        if (!c->collider || !ColliderNeedsRebuild(*c)) continue;
        UnbuildCollider(*c);
        BuildCollider(*c);
    }
    bool bodyChanged = false;
    for (auto& b : bodies) {
        if (!b->body) continue;
        // Ahead of the `dirty` test on purpose: RebuildCompound sets `dirty`, so the mass is
        // worked out from the new shape in the same pass.
        if (b->compoundDirty) RebuildCompound(*b);
        if (b->dirty) {
            ApplyBodyState(*b);
            bodyChanged = true;
        }
    }
    // A joint whose bodies aren't ready stays dirty and is tried again at the next call.
    for (auto& j : joints) {
        if (!j->joint || !j->dirty) continue;
        UnbuildJoint(*j);
        BuildJoint(*j);
        bodyChanged = true;
    }
    if (bodyChanged) UpdateJointEnabled();
    solver.Reserve(static_cast<int>(bodies.size()));
}

// Makes the Bullet body with an empty compound but does not add it to the world. The two dirty
// marks let the rest of Rebuild fill in the shape, mass and flags and then add it.
void PhysicsWorld::Impl::BuildBody(BodyRec& rec) {
    Transform& t = rec.body->transform();
    rec.compound = std::make_unique<btCompoundShape>(true, 0);
    // Mass and inertia of 1 are placeholders that UpdateMass replaces before the body enters the
    // world.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, rec.compound.get(), btVector3(1.0f, 1.0f, 1.0f));
    info.m_startWorldTransform = PoseOf(t);
    rec.rigid = std::make_unique<btRigidBody>(info);
    rec.rigid->setUserPointer(&rec);
    rec.rigid->setUserIndex(kBodyRec);
    rec.rigid->setDamping(0.0f, 0.0f);
    rec.lastPos = t.position();
    rec.lastRot = t.rotation();
    rec.syncedVersion = 0;
    rec.poseKnown = true;
    rec.builtKinematic = rec.body->isKinematic();
    rec.compoundDirty = true;
    rec.dirty = true;
    Rigidbody& rb = *rec.body;
    rb.velocityDirty_ = true;
    rb.angularVelocityDirty_ = true;
}

void PhysicsWorld::Impl::UpdateMass(BodyRec& rec) {
    btRigidBody& r = *rec.rigid;
    if (rec.body->isKinematic()) {
        r.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        // Mass 0 marks a body static; a kinematic one must stay non-static so Bullet derives
        // its velocity from its moves.
        r.setCollisionFlags((r.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        // Kept above zero, because Bullet treats mass 0 as static.
        const float mass = std::max(rec.body->mass(), 1e-4f);
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        // With no solid volume there is no shape to measure, so a solid ball of radius 0.5 stands
        // in: 0.4 * mass * 0.5 * 0.5 is 0.1 * mass, or 1 for a mass of 10.
        if (rec.compound->getNumChildShapes() > 0) rec.compound->calculateLocalInertia(mass, inertia);
        else inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a 0.5 m ball
        r.setCollisionFlags(r.getCollisionFlags() &
                            ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
        r.setMassProps(mass, inertia);
    }
    // The world-space tensor is derived from the local inertia and has to follow it.
    r.updateInertiaTensor();
}

void PhysicsWorld::Impl::ApplyBodyState(BodyRec& rec) {
    btRigidBody& r = *rec.rigid;
    const Rigidbody& rb = *rec.body;
    // Taken out and added again because Bullet sorts bodies into static and non-static, and asks
    // the pair filter, as they enter. Switching kinematic in place would keep the old pairs.
    if (rec.inWorld) world.removeRigidBody(&r);
    const bool wasKinematic = rec.builtKinematic;
    rec.builtKinematic = rb.isKinematic();
    UpdateMass(rec);
    if (rb.useGravity()) {
        // The flag decides whether addRigidBody gives the body the world's gravity. Setting it
        // isn't enough by itself, as a pull given earlier would stay, so gravity is zeroed as
        // well.
        r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    const std::uint8_t c = rb.constraints();
    // Bullet multiplies motion by these factors, so freezing Y alone gives (1, 0, 1) and cancels
    // just the vertical part.
    r.setLinearFactor(btVector3(c & kFreezePositionX ? 0.0f : 1.0f, c & kFreezePositionY ? 0.0f : 1.0f,
                                c & kFreezePositionZ ? 0.0f : 1.0f));
    r.setAngularFactor(btVector3(c & kFreezeRotationX ? 0.0f : 1.0f, c & kFreezeRotationY ? 0.0f : 1.0f,
                                 c & kFreezeRotationZ ? 0.0f : 1.0f));
    // `inWorld` still holds its value from before the removal above, so a body entering for the
    // first time skips this and keeps its velocity.
    if (wasKinematic && !rec.builtKinematic && rec.inWorld) {
        // A body let go starts still: its kinematic velocity came from someone else's moves.
        r.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        r.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
    // Kinematic bodies start their velocity estimate from where they are now.
    r.setInterpolationWorldTransform(r.getWorldTransform());
    world.addRigidBody(&r, kBodyGroup, kBodyMask);
    if (!rb.useGravity()) r.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    // Resting bodies sleep as Bullet decides (from simulated time only); a change of state wakes.
    r.forceActivationState(ACTIVE_TAG);
    r.setDeactivationTime(0.0f);
    rec.inWorld = true;
    rec.dirty = false;
}

// Refills the compound from the body's solid volumes. Their poses relative to the body are fixed
// here, so a volume that moves against its body needs its child pose set anew.
void PhysicsWorld::Impl::RebuildCompound(BodyRec& rec) {
    btCompoundShape& cmp = *rec.compound;
    // Runs from the back because Bullet fills a removed slot with the last child; going forward
    // would miss some.
    for (int i = cmp.getNumChildShapes() - 1; i >= 0; --i) cmp.removeChildShapeByIndex(i);
    rec.children.clear();
    const btTransform bodyPose = PoseOf(rec.body->transform());
    const btTransform inverse = bodyPose.inverse();
    // `solids` is sorted by serial, so the children get the same order whichever volume was
    // rebuilt last.
    for (ColliderRec* c : rec.solids) {
        if (!c->shape) continue;
        const Transform& t = c->collider->transform();
        const Vec3 center = c->collider->center() * t.lossyScale();
        // On the body's own object the rotation is exactly none. Going through the inverse would
        // bring in rounding errors.
        if (&t == &rec.body->transform()) c->childPose = btTransform(btQuaternion::getIdentity(), ToBt(center));
        else c->childPose = inverse * VolumePose(t, center);
        // The same index serves `children` and Bullet's compound, which holds because volumes
        // without a shape are skipped in both.
        c->childIndex = static_cast<int>(rec.children.size());
        c->lastPos = t.position();
        c->lastRot = t.rotation();
        cmp.addChildShape(c->childPose, c->shape.get());
        rec.children.push_back(c);
    }
    cmp.recalculateLocalAabb();
    rec.compoundDirty = false;
    rec.dirty = true;  // mass properties follow the shape
    // Cached contacts name old child indices.
    if (rec.inWorld && rec.rigid->getBroadphaseHandle())
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(rec.rigid->getBroadphaseHandle(), &dispatcher);
}

void PhysicsWorld::Impl::DestroyBody(BodyRec& rec) {
    // Comes first, while the contacts that show who rests on this body still exist.
    WakeTouching([&](const ColliderRec& c) { return c.builtBody == &rec; });
    // A constraint refers to the rigid body and must be gone before that is freed.
    UnbuildJointsOf(rec);
    for (auto& c : colliders) {
        // Both links are checked, since a collider may be built into this body while already
        // assigned to another, or the other way round. Clearing them keeps a later UnbuildCollider
        // from following a freed record.
        if (c->builtBody == &rec || c->body == &rec) {
            if (c->standalone) {
                world.removeCollisionObject(c->standalone.get());
                c->standalone.reset();
            }
            c->builtBody = nullptr;
            c->body = nullptr;
            c->childIndex = -1;
            c->dirty = true;
        }
    }
    rec.solids.clear();
    rec.children.clear();
    if (rec.inWorld) world.removeRigidBody(rec.rigid.get());
    rec.inWorld = false;
    // The body goes before the compound it points at.
    rec.rigid.reset();
    rec.compound.reset();
    // The orphaned colliders look for another body above them at the next Rebuild, and become
    // static if there is none.
    attachDirty = true;
}

// Ends in one of three ways: no usable shape and nothing in Bullet, a solid volume that joins its
// body's compound, or a standalone object for triggers and for volumes without a body. It expects
// UnbuildCollider to have run before.
void PhysicsWorld::Impl::BuildCollider(ColliderRec& rec) {
    Collider& c = *rec.collider;
    const Transform& t = c.transform();
    const Vec3 scale = Abs(t.lossyScale());
    const ColliderShape desc = c.shape();
    rec.shape = MakeShape(desc, scale, rec.mesh);
    // Set even when no shape came out, so a bad collider isn't tried again at each Rebuild but
    // waits for a change.
    rec.built = true;
    rec.dirty = false;
    rec.builtTrigger = c.isTrigger();
    rec.builtVersion = c.shapeVersion();
    rec.builtScale = scale;
    rec.scaleVersion = t.version();
    // MayMove compares this with the number of the step being run, so one past the finished steps
    // makes the volume count as moved in the next.
    rec.movedForStep = steps + 1;  // what rested on the old shape must look again
    rec.syncedVersion = 0;
    rec.builtBody = rec.body;
    rec.childIndex = -1;
    if (!rec.shape) {
        if (!rec.warned) Log::Warning("Collider on '" + t.gameObject().name() + "' has no usable shape and is ignored");
        rec.warned = true;
        return;
    }
    if (rec.body && !rec.builtTrigger) {
        auto& solids = rec.body->solids;
        // Inserted by serial, so 5 goes between 3 and 9. A rebuilt volume returns to its old place
        // instead of the end.
        auto at = std::lower_bound(solids.begin(), solids.end(), rec.serial,
                                   [](const ColliderRec* r, std::uint64_t s) { return r->serial < s; });
        solids.insert(at, &rec);
        rec.body->compoundDirty = true;
        return;
    }
    // Bullet's count covers bodies as well as standalone volumes. Solids inside a compound
    // returned above and take no place of their own.
    if (world.getNumCollisionObjects() >= static_cast<int>(kMaxHandles) - 2) {
        if (!rec.warned) Log::Error("PhysicsWorld: too many volumes; '" + t.gameObject().name() + "' is ignored");
        rec.warned = true;
        rec.shape.reset();
        return;
    }
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(rec.shape.get());
    // A trigger on a body is kinematic because it travels with that body; without one the volume
    // counts as static level geometry.
    int flags = rec.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (rec.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    // The record lives on the heap behind a unique_ptr, so this address stays good while the list
    // of colliders grows or shrinks.
    obj->setUserPointer(&rec);
    obj->setUserIndex(kColliderRec);
    // The center uses the signed scale although sizes use the absolute one: at scale -2 a center
    // of 1 moves to -2, on the mirrored side.
    obj->setWorldTransform(VolumePose(t, desc.center * t.lossyScale()));
    // Static volumes sleep, so Bullet leaves their bounds alone until they move; a body's
    // triggers stay awake, so a trigger pair never rests with its body asleep.
    obj->forceActivationState(rec.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    rec.lastPos = t.position();
    rec.lastRot = t.rotation();
    if (rec.body) world.addCollisionObject(obj.get(), kBodyGroup, kBodyMask);
    else world.addCollisionObject(obj.get(), kStaticGroup, kStaticMask);
    rec.standalone = std::move(obj);
}

void PhysicsWorld::Impl::UnbuildCollider(ColliderRec& rec) {
    if (rec.standalone) {
        world.removeCollisionObject(rec.standalone.get());
        rec.standalone.reset();
    }
    // Goes by the body it was built into and not `rec.body`, which ResolveAttachments may already
    // have set to a new one.
    if (BodyRec* body = rec.builtBody) {
        auto it = std::find(body->solids.begin(), body->solids.end(), &rec);
        // A trigger has `builtBody` set but was not put among the solids, so finding nothing is
        // normal.
        if (it != body->solids.end()) {
            body->solids.erase(it);
            // Drop the shape from the compound before the shape itself goes.
            if (body->rigid) RebuildCompound(*body);
        }
    }
    rec.childIndex = -1;
    rec.builtBody = nullptr;
    rec.built = false;
    // The shape goes before the triangles it refers to.
    rec.shape.reset();
    rec.mesh.reset();
}

// Makes the constraint from the bodies' present poses, which become its rest pose. Without a
// connected body the joint holds on to a fixed point in the world.
void PhysicsWorld::Impl::BuildJoint(JointRec& rec) {
    Joint& j = *rec.joint;
    // Stays set through the early returns below, so the joint is tried again once both bodies are
    // in the world.
    rec.dirty = true;
    Rigidbody* own = j.GetComponent<Rigidbody>();
    if (!own || !own->rec_ || own->rec_->world != &self || !own->rec_->inWorld) return;
    BodyRec* a = own->rec_;
    BodyRec* b = nullptr;
    if (Rigidbody* other = j.connectedBody()) {
        if (!other->rec_ || other->rec_->world != &self || !other->rec_->inWorld) return;
        b = other->rec_;
        // A body can't be joined to itself.
        if (b == a) return;
    }
    const JointSettings& s = j.settings();
    const Transform& t = own->transform();
    // The joint frame: origin at the anchor; x along the axis (twist), z along it for hinges.
    Vec3 axis = glm::length(s.axis) > 1e-6f ? glm::normalize(s.axis) : Vec3(1, 0, 0);
    // Bullet's hinge turns about the frame's Z and its cone-twist joint about X, so that is the
    // direction to be turned onto the axis.
    const Vec3 forward = s.kind == JointKind::Hinge ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
    Quat basis(1, 0, 0, 0);
    const float d = glm::dot(forward, axis);
    // For opposite directions the shortest turn has no single axis, so half a turn about Y is
    // used, which reverses X and Z alike. Nearly equal directions keep the identity.
    if (d < -0.9999f) basis = AngleAxis(180.0f, Vec3(0, 1, 0));
    else if (d < 0.9999f) basis = glm::normalize(Quat(forward, axis));
    const btTransform frameA(ToBt(basis), ToBt(s.anchor * t.lossyScale()));
    const btTransform worldFrame = a->rigid->getWorldTransform() * frameA;
    btRigidBody& rbB = b ? *b->rigid : btTypedConstraint::getFixedBody();
    // The same world frame seen from the other side. With the joint at x = 1 and the second body
    // at x = 3, unrotated, it sits at x = -2, so both frames coincide at the start and nothing
    // jumps.
    const btTransform frameB = b ? b->rigid->getWorldTransform().inverse() * worldFrame : worldFrame;
    switch (s.kind) {
    case JointKind::Fixed:
        rec.constraint = std::make_unique<btFixedConstraint>(*a->rigid, rbB, frameA, frameB);
        break;
    case JointKind::Hinge: {
        auto hinge = std::make_unique<btHingeConstraint>(*a->rigid, rbB, frameA, frameB);
        // Equal or reversed limits are not passed on, and the hinge then turns freely.
        if (s.lowerLimit < s.upperLimit) hinge->setLimit(glm::radians(s.lowerLimit), glm::radians(s.upperLimit));
        rec.constraint = std::move(hinge);
        break;
    }
    case JointKind::ConeTwist: {
        auto cone = std::make_unique<btConeTwistConstraint>(*a->rigid, rbB, frameA, frameB);
        cone->setLimit(glm::radians(s.swingSpan1), glm::radians(s.swingSpan2), glm::radians(s.twistSpan));
        rec.constraint = std::move(cone);
        break;
    }
    }
    rec.a = a;
    rec.b = b;
    // Linked bodies do not collide; the shared fixed body is left untouched.
    world.addConstraint(rec.constraint.get(), b != nullptr);
    // A sleeping body would not respond to the new constraint.
    Wake(*a);
    if (b) Wake(*b);
    rec.dirty = false;
}

void PhysicsWorld::Impl::UnbuildJoint(JointRec& rec) {
    if (rec.constraint) {
        world.removeConstraint(rec.constraint.get());
        // Freed after the world has let go of it, since the world holds a plain pointer.
        rec.constraint.reset();
        // What the joint held up must fall now.
        if (rec.a) Wake(*rec.a);
        if (rec.b) Wake(*rec.b);
    }
    rec.a = rec.b = nullptr;
    rec.dirty = true;
}

// The joints stay registered and marked dirty, so they can be built again if their body returns.
void PhysicsWorld::Impl::UnbuildJointsOf(const BodyRec& body) {
    for (auto& j : joints)
        if (j->constraint && (j->a == &body || j->b == &body)) UnbuildJoint(*j);
}

void PhysicsWorld::Impl::UpdateJointEnabled() {
    // A constraint between bodies that are both kinematic has nothing to solve.
    for (auto& j : joints) {
        if (!j->constraint) continue;
        // A joint to the world has no second body, so the first one alone decides. Both ends
        // unmovable means disabled, and Rebuild calls this after body changes so that switching
        // kinematic off enables it again.
        const bool dynamic = !j->a->builtKinematic || (j->b && !j->b->builtKinematic);
        j->constraint->setEnabled(dynamic);
    }
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_((BulletHeap::Install(), std::make_unique<Impl>(*this))) {}

// Defined here because destroying the unique_ptr needs the full Impl type.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return FromBt(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vec3& g) {
    impl_->world.setGravity(ToBt(g));
    // Bodies without gravity keep none; resting ones feel the new pull.
    for (auto& b : impl_->bodies) {
        if (!b->body || !b->rigid) continue;
        if (!b->body->useGravity()) b->rigid->setGravity(btVector3(0.0f, 0.0f, 0.0f));
        impl_->Wake(*b);
    }
}

// Counts linked records, leaving out removed ones that FreeGarbage has not erased yet.
int PhysicsWorld::bodyCount() const {
    return static_cast<int>(std::count_if(impl_->bodies.begin(), impl_->bodies.end(), [](auto& b) { return b->body != nullptr; }));
}

int PhysicsWorld::colliderCount() const {
    return static_cast<int>(
        std::count_if(impl_->colliders.begin(), impl_->colliders.end(), [](auto& c) { return c->collider != nullptr; }));
}

// Counts built constraints, so a joint still waiting for a body is left out.
int PhysicsWorld::jointCount() const {
    return static_cast<int>(
        std::count_if(impl_->joints.begin(), impl_->joints.end(), [](auto& j) { return j->constraint != nullptr; }));
}

std::int64_t PhysicsWorld::stepCount() const { return impl_->steps; }

void PhysicsWorld::Add(Collider& collider) {
    // Adding the same collider twice does nothing.
    if (collider.rec_) return;
    std::unique_ptr<ColliderRec> rec;
    // A spare record is reset to its defaults first, so no link or built state of its former
    // collider remains.
    if (auto& spare = impl_->spareColliders; !spare.empty()) {
        rec = std::move(spare.back());
        spare.pop_back();
        *rec = ColliderRec();
    } else {
        rec = std::make_unique<ColliderRec>();
    }
    rec->world = this;
    rec->collider = &collider;
    // Serials rise in the order of adding, which gives the children of a compound an order that
    // doesn't depend on memory addresses.
    rec->serial = impl_->nextSerial++;
    rec->object = Handle<GameObject>(collider.gameObject());
    collider.rec_ = rec.get();
    // Find this volume's body at the next build.
    impl_->attachDirty = true;
    impl_->colliders.push_back(std::move(rec));
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderRec* rec = collider.rec_;
    if (!rec) return;
    // Must come before UnbuildCollider, while the volume is still in the world and its neighbours
    // can be found.
    impl_->WakeTouching([&](const ColliderRec& c) { return &c == rec; });
    impl_->QueueExitsOf(*rec);
    impl_->UnbuildCollider(*rec);
    rec->collider = nullptr;
    rec->body = nullptr;
    collider.rec_ = nullptr;
    impl_->garbage = true;
    // Comes last, with both links cut, so code reached from here that removes the same collider
    // again returns at once.
    impl_->Deliver();
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.rec_) return;
    auto rec = std::make_unique<BodyRec>();
    rec->world = this;
    rec->body = &body;
    rec->serial = impl_->nextSerial++;
    rec->object = Handle<GameObject>(body.gameObject());
    body.rec_ = rec.get();
    // Colliders registered earlier on this object or below it may belong to this body now.
    impl_->attachDirty = true;
    impl_->bodies.push_back(std::move(rec));
}

void PhysicsWorld::Remove(Rigidbody& body) {
    BodyRec* rec = body.rec_;
    if (!rec) return;
    // Runs while the record is still linked; afterwards the empty record waits for FreeGarbage.
    impl_->DestroyBody(*rec);
    rec->body = nullptr;
    body.rec_ = nullptr;
    impl_->garbage = true;
}

void PhysicsWorld::Add(Joint& joint) {
    if (joint.rec_) return;
    auto rec = std::make_unique<JointRec>();
    rec->world = this;
    rec->joint = &joint;
    rec->serial = impl_->nextSerial++;
    joint.rec_ = rec.get();
    impl_->joints.push_back(std::move(rec));
}

void PhysicsWorld::Remove(Joint& joint) {
    JointRec* rec = joint.rec_;
    if (!rec) return;
    // Also wakes the bodies the joint held, so they respond to its loss.
    impl_->UnbuildJoint(*rec);
    rec->joint = nullptr;
    joint.rec_ = nullptr;
    impl_->garbage = true;
}

// Gives back memory held for reuse, for example between levels. It costs the next step new
// allocations and a full pair sort, but changes no live component.
void PhysicsWorld::Trim() {
    if (impl_->dispatching) return;
    // Goes first, because it moves dead collider records into the spare list that the next line
    // empties.
    impl_->FreeGarbage();
    impl_->spareColliders.clear();
    impl_->spareColliders.shrink_to_fit();
    // The next step takes room for the volumes of whatever level comes next. `current` only
    // holds what the last step left for reuse.
    impl_->previous.shrink_to_fit();
    impl_->current.clear();
    impl_->current.shrink_to_fit();
    impl_->added.clear();
    impl_->added.shrink_to_fit();
    std::vector<ContactSlot>().swap(impl_->contactTable);
    // Events still waiting are kept along with their buffer.
    if (impl_->events.empty()) impl_->events.shrink_to_fit();
    impl_->writeOrder.shrink_to_fit();
    impl_->solver.ReleasePools();
    impl_->pairs.ReleaseRoom();
    // Last, after the containers above have returned their blocks.
    physics_detail::BulletHeap::Trim();
}

void PhysicsWorld::MarkChanged(Collider& collider) {
    // Just marks the record; the work waits for Rebuild. A collider that isn't registered needs no
    // mark, since its settings are read when it is built.
    if (collider.rec_) collider.rec_->dirty = true;
}

void PhysicsWorld::MarkChanged(Rigidbody& body) {
    if (body.rec_) body.rec_->dirty = true;
}

// Ragdoll links are worked out together with the attachments, so one mark redoes both for the
// whole world.
void PhysicsWorld::RagdollChanged() { impl_->attachDirty = true; }

void PhysicsWorld::MarkChanged(Joint& joint) {
    if (joint.rec_) joint.rec_->dirty = true;
}

}  // namespace engine
