// PhysicsWorld: ray and overlap queries.
#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {

// Maps what Bullet hit back to a volume's record. A volume with its own collision object is found
// through the user pointer. For a body, childIndex picks among its volumes: with three children, 2
// gives the last, while -1 or 3 gives null.
ColliderRec* ResolveQueryHit(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kColliderRec) return static_cast<ColliderRec*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyRec) return nullptr;
    auto* body = static_cast<BodyRec*>(o->getUserPointer());
    // With a single child the index isn't consulted, so a ray result without shape info (-1) still
    // resolves.
    if (body->children.size() == 1) return body->children[0];
    if (childIndex >= 0 && childIndex < static_cast<int>(body->children.size()))
        return body->children[static_cast<std::size_t>(childIndex)];
    return nullptr;
}

bool Passes(const ColliderRec* rec, const QueryFilter& filter) {
    if (!rec || !rec->collider) return false;
    if (rec->builtTrigger && !filter.hitTriggers) return false;
    const int layer = rec->collider->gameObject().layer();
    // A layer outside 0 to 31 has no bit in the mask, so it passes whatever the mask is. Layer 3
    // tests bit value 8.
    return layer < 0 || layer > 31 || (filter.layerMask & (1u << layer)) != 0;
}

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const QueryFilter& f)
        : ClosestRayResultCallback(from, to), filter(f) {
        m_collisionFilterGroup = kQueryGroup;
        // The mask accepts every group, so Bullet's broad filter leaves layers and triggers to
        // Passes, which sees the volume itself.
        m_collisionFilterMask = -1;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* rec = ResolveQueryHit(r.m_collisionObject, child);
        // Returning the fraction unchanged keeps a refused volume from shortening the ray, so one
        // behind it can still be hit.
        if (!Passes(rec, filter)) return m_closestHitFraction;
        // Bullet offers only hits no farther than the closest so far, so the last record accepted
        // matches the fraction and normal kept by the base class.
        hitRec = rec;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    QueryFilter filter;
    ColliderRec* hitRec = nullptr;
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    explicit OverlapCallback(const QueryFilter& f) : filter(f) {
        m_collisionFilterGroup = kQueryGroup;
        m_collisionFilterMask = -1;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap: Bullet can report points that are near but not yet
        // touching.
        if (cp.getDistance() > 0.0f) return 0.0f;
        // The probe is one side; the volume met is the other.
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderRec* rec = ResolveQueryHit(other, probeFirst ? index1 : index0);
        // A volume with several contact points lands here several times; OverlapSphere removes the
        // repeats.
        if (Passes(rec, filter)) found.push_back(rec);
        return 0.0f;
    }
    QueryFilter filter;
    const btCollisionObject* probe = nullptr;
    std::vector<ColliderRec*> found;
};

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           const QueryFilter& filter) {
    Impl& m = *impl_;
    const float len = glm::length(direction);
    // The negated comparison also turns away NaN. A near-zero direction can't be normalised, and
    // an infinite distance would give the ray no end point.
    if (len < 1e-9f || !(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return false;
    m.FreeGarbage();
    // Brings in volumes added since the last step. SyncPoses isn't run here, so moved ones are
    // still met at their old pose.
    m.Rebuild();
    const Vec3 dir = direction / len;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * maxDistance);
    RayCallback cb(from, to, filter);
    m.world.rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.hitRec) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    // The fraction runs along the whole ray: 0.25 of a maxDistance of 10 gives 2.5, whatever the
    // length of direction.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.collider = cb.hitRec->collider;
    hit.rigidbody = cb.hitRec->builtBody ? cb.hitRec->builtBody->body : nullptr;
    hit.gameObject = &cb.hitRec->collider->gameObject();
    return true;
}

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, const QueryFilter& filter) {
    Impl& m = *impl_;
    if (!(radius > 0.0f)) return 0;
    m.FreeGarbage();
    m.Rebuild();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback cb(filter);
    // Must be set before contactTest, as the callback compares against it to tell which side is
    // the volume.
    cb.probe = &probe;
    m.world.contactTest(&probe, cb);
    // Each volume once, in the order it joined the world.
    std::sort(cb.found.begin(), cb.found.end(), [](const ColliderRec* a, const ColliderRec* b) { return a->serial < b->serial; });
    // unique drops only neighbouring repeats, so it relies on the sort: serials 2, 1, 2 become 1,
    // 2, 2 and then 1, 2.
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    for (ColliderRec* rec : cb.found) out.push_back(rec->collider);
    return static_cast<int>(cb.found.size());
}

}  // namespace engine
