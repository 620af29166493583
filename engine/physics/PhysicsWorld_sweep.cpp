// PhysicsWorld: shape sweeps against the static volumes, and their bounds.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace {

// Sweeps meet only static solid volumes; a hit the motion runs along or away from is no hit.
struct StaticSweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    StaticSweepCallback(const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), motion(to - from) {
        m_collisionFilterGroup = kQueryGroup;
        m_collisionFilterMask = kStaticGroup;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() != kColliderRec) return false;
        const auto* rec = static_cast<const ColliderRec*>(object->getUserPointer());
        return rec && rec->collider && !rec->builtTrigger && !rec->builtBody;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (normal.dot(motion) >= 0.0f) return m_closestHitFraction;
        hitRec = static_cast<const ColliderRec*>(r.m_hitCollisionObject->getUserPointer());
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    btVector3 motion;
    const ColliderRec* hitRec = nullptr;
};

}  // namespace

bool PhysicsWorld::SweepCapsuleStatic(const Vec3& from, const Vec3& to, float radius, float height, SweepHit& hit) {
    Impl& m = *impl_;
    if (!(radius > 0.0f) || !std::isfinite(radius) || !std::isfinite(height)) return false;
    if (!std::isfinite(from.x + from.y + from.z + to.x + to.y + to.z)) return false;
    if (glm::length(to - from) < 1e-6f) return false;
    // Static volumes as the last step built them: a sweep runs for every moving character every
    // frame, so it does not look over the world's records as the step does.
    // Bullet's capsule height is the straight part between the caps.
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2.0f * radius));
    const btTransform start(btQuaternion::getIdentity(), ToBt(from));
    const btTransform end(btQuaternion::getIdentity(), ToBt(to));
    StaticSweepCallback cb(start.getOrigin(), end.getOrigin());
    m.world.convexSweepTest(&capsule, start, end, cb);
    if (!cb.hasHit() || !cb.hitRec) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    hit.fraction = cb.m_closestHitFraction;
    hit.collider = cb.hitRec->collider;
    return true;
}

bool PhysicsWorld::StaticBounds(Vec3& min, Vec3& max) {
    Impl& m = *impl_;
    m.FreeGarbage();
    m.Rebuild();
    bool any = false;
    for (const auto& rec : m.colliders) {
        if (!rec || !rec->collider || !rec->standalone || rec->builtTrigger || rec->builtBody) continue;
        btVector3 lo, hi;
        rec->standalone->getCollisionShape()->getAabb(rec->standalone->getWorldTransform(), lo, hi);
        min = any ? glm::min(min, FromBt(lo)) : FromBt(lo);
        max = any ? glm::max(max, FromBt(hi)) : FromBt(hi);
        any = true;
    }
    return any;
}

}  // namespace engine
