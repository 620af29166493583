#pragma once
// Private to engine/physics: the state behind PhysicsWorld, shared by its source files.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/detail/PhysicsRecords.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace physics_detail {

// Broadphase groups: volumes without a body meet only body-owned volumes; queries see all.
constexpr int kStaticGroup = 1;
constexpr int kBodyGroup = 2;
constexpr int kQueryGroup = 4;
constexpr int kStaticMask = kBodyGroup | kQueryGroup;
constexpr int kBodyMask = kStaticGroup | kBodyGroup | kQueryGroup;

// A volume pair in contact during one step, keyed by the volumes' serials (a < b).
struct ContactPair {
    std::uint64_t a = 0, b = 0;
    bool trigger = false;
    ColliderRec* ra = nullptr;
    ColliderRec* rb = nullptr;
    std::uint32_t seen = 0;  // the collection that found it again
};

// A pair's place in the look-up of one step's contacts: `index` into the last step's pairs, or
// -1 for a pair that began touching. Slots of an older generation are empty.
struct ContactSlot {
    std::uint64_t a = 0, b = 0;
    std::uint32_t gen = 0;
    int index = -1;
    bool trigger = false;
};

enum class ContactEvent : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

// One hook call for both sides of a pair, with everything it needs even if a side is
// removed before it is delivered: the records (and the handles they hold) outlive the delivery,
// freed at the next step, and keep the body each volume had when the event was queued.
struct PendingEvent {
    ContactEvent type;
    const ColliderRec* ra = nullptr;
    const ColliderRec* rb = nullptr;
    const BodyRec* aBody = nullptr;
    const BodyRec* bBody = nullptr;
    bool cancelled = false;
};

// Bullet's pair cache, handing pairs to the narrow phase in Bullet's own deterministic order
// (by proxy ids, descending) without sorting them all every step: the order is kept from step
// to step, and only the pairs made since are sorted and merged in (Bullet's version sorts
// everything, and allocates its index list on every step). Resting trigger pairs are passed
// over: with a trigger on one side nothing is solved, and when neither side moved for this step
// the contact points found before still hold.
class OrderedPairCache final : public btHashedOverlappingPairCache {
public:
    using btHashedOverlappingPairCache::processAllOverlappingPairs;
    void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                    const btDispatcherInfo& dispatchInfo) override;
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;

    std::int64_t step = 0;  // the step being taken
    // Gives back the order's room, sized by the most pairs a step has had.
    void ReleaseRoom();

    struct Entry {
        int index;  // in the pair array; -1 once the pair is gone
        int uid0, uid1;
    };
    // The pairs in processing order (for tests: each step's order is the full sort's).
    const std::vector<Entry>& order() const { return order_; }
    int fullSorts() const { return fullSorts_; }  // times the order was made from scratch

private:
    bool Resting(const btBroadphasePair& pair) const;
    void UpdateOrder();
    void SortAll();
    Entry* Find(int uid0, int uid1);

    std::vector<Entry> order_;    // by (uid0, uid1), descending
    std::vector<Entry> added_;    // pairs made since the last processing, unsorted
    std::vector<Entry> scratch_;  // the merge's output
    bool orderKnown_ = false;
    bool processing_ = false;     // pairs dropped while processing make the order unknown
    std::size_t gone_ = 0;        // entries of order_ whose pair went
    int fullSorts_ = 0;
};

// Keeps pairs Bullet need not look at out of the broadphase: volumes of one body, and solid
// pairs where nothing is dynamic (no response and nothing to report).
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Bullet's solver, whose scratch pools keep the room of the busiest step so far; ReleasePools
// gives it back (between levels: the next level's first steps take what they need).
class Solver final : public btSequentialImpulseConstraintSolver {
public:
    // Room for a world of `bodies` bodies all awake and touching, taken as the level's bodies
    // arrive: resting bodies woken together late in a race would otherwise grow the pools then.
    void Reserve(int bodies) {
        if (bodies <= reservedFor_) return;
        reservedFor_ = bodies;
        const int contacts = kContactsPerBody * bodies;
        m_tmpSolverBodyPool.reserve(bodies + 1);
        m_tmpSolverContactConstraintPool.reserve(contacts);
        m_tmpSolverContactFrictionConstraintPool.reserve(contacts);
        m_orderTmpConstraintPool.reserve(contacts);
        m_orderFrictionConstraintPool.reserve(contacts);
    }
    void ReleasePools() {
        reservedFor_ = 0;
        m_tmpSolverBodyPool.clear();
        m_tmpSolverContactConstraintPool.clear();
        m_tmpSolverNonContactConstraintPool.clear();
        m_tmpSolverContactFrictionConstraintPool.clear();
        m_tmpSolverContactRollingFrictionConstraintPool.clear();
        m_orderTmpConstraintPool.clear();
        m_orderNonContactConstraintPool.clear();
        m_orderFrictionConstraintPool.clear();
        m_tmpConstraintSizesPool.clear();
    }

private:
    static constexpr int kContactsPerBody = 8;  // a brick in a pile: four faces of four points, shared
    int reservedFor_ = 0;
};

}  // namespace physics_detail

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& self;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    physics_detail::OrderedPairCache pairs;
    // A dynamic bounding-volume tree: a level's hundreds of volumes go in at load without the
    // sweep-and-prune's cost per insertion; pairs reach the narrow phase in the pair cache's
    // fixed order, so runs repeat exactly.
    btDbvtBroadphase broadphase;
    physics_detail::Solver solver;
    btDiscreteDynamicsWorld world;
    physics_detail::PairFilter filter;

    std::uint64_t nextSerial = 1;
    std::vector<std::unique_ptr<physics_detail::ColliderRec>> colliders;  // by serial
    // Records of volumes taken out, for the next volumes put in (pick-ups come and go all race).
    std::vector<std::unique_ptr<physics_detail::ColliderRec>> spareColliders;
    std::vector<std::unique_ptr<physics_detail::BodyRec>> bodies;         // by serial
    std::vector<std::unique_ptr<physics_detail::JointRec>> joints;        // by serial
    bool attachDirty = true;  // a body came or went: volumes must find their body again
    bool garbage = false;     // removed records wait for the next step

    std::vector<physics_detail::ContactPair> previous;  // pairs in contact after the last step
    std::vector<physics_detail::ContactPair> current;
    std::vector<physics_detail::ContactPair> added;  // pairs that began touching this step
    std::vector<physics_detail::ContactSlot> contactTable;  // open addressing, a power of two
    std::uint32_t contactGen = 0;
    std::vector<physics_detail::PendingEvent> events;
    std::size_t delivered = 0;
    bool dispatching = false;
    std::vector<physics_detail::BodyRec*> writeOrder;
    std::int64_t steps = 0;

    // Build.
    void FreeGarbage();
    void Rebuild();
    void ResolveAttachments();
    void ResolveRagdolls();
    void BuildBody(physics_detail::BodyRec& rec);
    void ApplyBodyState(physics_detail::BodyRec& rec);
    void RebuildCompound(physics_detail::BodyRec& rec);
    void UpdateMass(physics_detail::BodyRec& rec);
    void DestroyBody(physics_detail::BodyRec& rec);
    void BuildCollider(physics_detail::ColliderRec& rec);
    void UnbuildCollider(physics_detail::ColliderRec& rec);
    bool ColliderNeedsRebuild(physics_detail::ColliderRec& rec);
    void BuildJoint(physics_detail::JointRec& rec);
    void UnbuildJoint(physics_detail::JointRec& rec);
    void UnbuildJointsOf(const physics_detail::BodyRec& body);
    void UpdateJointEnabled();

    // Step.
    void SyncPoses();
    void WakeOnMovedSupports();
    void ApplyDynamics(float dt);
    void WriteBack();
    void CollectContacts();
    physics_detail::ContactSlot* FindContact(std::uint64_t a, std::uint64_t b, bool trigger, bool& found);
    void NoteContact(physics_detail::ColliderRec* a, physics_detail::ColliderRec* b, bool trigger);
    void GrowContactTable(std::size_t pairs);
    void IndexPrevious();
    void QueueExitsOf(const physics_detail::ColliderRec& rec);
    // Wakes a resting body (moved, pushed, let go or changed by code).
    static void Wake(physics_detail::BodyRec& rec) {
        if (rec.rigid && !rec.rigid->isActive()) rec.rigid->activate(true);
    }
    // Wakes the bodies touching a volume `gone` picks out, before it goes: what rested on it falls.
    template <class Gone>
    void WakeTouching(Gone gone) {
        for (const physics_detail::ContactPair& p : previous) {
            if (gone(*p.ra) && p.rb->builtBody) Wake(*p.rb->builtBody);
            if (gone(*p.rb) && p.ra->builtBody) Wake(*p.ra->builtBody);
        }
    }
    void Deliver();
    void QueueEvent(physics_detail::ContactEvent type, const physics_detail::ContactPair& pair);
};

}  // namespace engine
