#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SweepHit.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;

// The rigid-body world (Bullet underneath). Each fixed step it: builds what changed since
// the last step (new, removed or switched volumes and bodies), moves static volumes and
// kinematic bodies to their transforms, applies pending forces, advances exactly one step of
// `dt`, writes the poses of dynamic bodies into their transforms and reports contacts:
// Enter once, Stay every step while overlapping (triggers), Exit once. The same inputs in
// the same order give bit-identical results.
//
// Contacts are reported when at least one side has a Rigidbody: a trigger pair when either
// volume is a trigger, a collision pair when both are solid and one body is dynamic.
class PhysicsWorld final : public SystemIn<SystemOrder::Physics> {
public:
    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    Vec3 gravity() const;
    void SetGravity(const Vec3& gravity);

    // Nearest volume along the ray within maxDistance; false when none. Queries see the
    // volumes as of the last step, plus any added since (at their current transforms).
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 const QueryFilter& filter = {});
    // Appends every volume touching the sphere (each once, in a stable order); returns how
    // many were added.
    int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, const QueryFilter& filter = {});
    // The first static solid volume (one without a body) an upright capsule (along y, `height`
    // end to end) meets when its centre moves from `from` to `to`; false when the way is clear.
    // Volumes the motion runs along or leads away from are passed over, so a capsule resting
    // against a wall can still slide along it or leave it. Static volumes are seen as the last
    // step built them (a sweep is cheap enough for every moving character every frame).
    bool SweepCapsuleStatic(const Vec3& from, const Vec3& to, float radius, float height, SweepHit& hit);
    // The box around every static solid volume; false when there is none.
    bool StaticBounds(Vec3& min, Vec3& max);
    // Moves every volume and kinematic body to its transform now, so queries see them.
    void SyncTransforms();

    int bodyCount() const;
    int colliderCount() const;
    int jointCount() const;  // constraints made
    std::int64_t stepCount() const;

    void FixedStep(float dt);
    void Run(SystemOrder) override { FixedStep(Time::fixedDeltaTime); }
    // Drops the records and the room kept for volumes and contacts that are gone, and gives
    // Bullet's unused slabs back (every world's: they share one heap).
    void Trim() override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    friend class Ragdoll;
    struct Impl;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    void MarkChanged(Collider& collider);
    void MarkChanged(Rigidbody& body);
    void MarkChanged(Joint& joint);
    // A ragdoll's parts were set or it went: the filter's record of who belongs to whom is stale.
    void RagdollChanged();

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
