#pragma once
// Private to engine/physics: the world's book-keeping for each component, with the Bullet
// objects that stand for it. Never included by a public header.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
class Joint;
class PhysicsWorld;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

// Stored in btCollisionObject::userIndex to tell what its user pointer is.
enum RecKind : int { kColliderRec = 1, kBodyRec = 2 };

struct BodyRec;

struct ColliderRec {
    PhysicsWorld* world = nullptr;
    Collider* collider = nullptr;  // null once removed; the record lives until the next step
    std::uint64_t serial = 0;
    Handle<GameObject> object;
    BodyRec* body = nullptr;  // the body this volume belongs to (resolved by the world)
    const Transform* resolvedParent = nullptr;  // the object's parent when `body` was resolved

    // What is built in Bullet, and from which settings.
    bool built = false;
    bool dirty = true;
    bool builtTrigger = false;
    std::uint32_t builtVersion = 0;
    Vec3 builtScale{0.0f};
    BodyRec* builtBody = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;           // triangles behind a mesh shape
    std::unique_ptr<btCollisionObject> standalone;  // own object: static volumes and triggers
    int childIndex = -1;                            // in builtBody's compound when solid
    btTransform childPose = btTransform::getIdentity();
    Vec3 lastPos{0.0f};
    Quat lastRot{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 lastScale{1.0f};
    std::uint32_t syncedVersion = 0;  // the transform's version when the pose was last pushed
    std::uint32_t scaleVersion = 0;   // the transform's version when builtScale was last checked
    std::int64_t movedForStep = -1;   // the last step its pose was pushed for
    bool warned = false;
};

struct BodyRec {
    PhysicsWorld* world = nullptr;
    Rigidbody* body = nullptr;  // null once removed
    std::uint64_t serial = 0;
    Handle<GameObject> object;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<ColliderRec*> solids;    // solid volumes of this body, by serial
    std::vector<ColliderRec*> children;  // compound child index -> volume
    bool inWorld = false;
    bool dirty = true;  // mass, flags, gravity or constraints changed
    bool compoundDirty = true;
    bool builtKinematic = false;
    Vec3 lastPos{0.0f};
    Quat lastRot{1.0f, 0.0f, 0.0f, 0.0f};
    bool poseKnown = false;
    std::uint32_t syncedVersion = 0;  // the transform's version when the pose was last pushed
    std::int64_t movedForStep = -1;   // the last step its pose or a volume's place in it was pushed for
    int depth = 0;
    // Ragdoll membership, found when bodies or volumes come, go or move under other parents, so
    // the broadphase filter never searches components: the serial of the body whose object's
    // ragdoll lists this one, and the id of the nearest ragdoll on it or above it that lists it
    // (0: none).
    const Transform* resolvedParent = nullptr;
    std::uint64_t listedBy = 0;
    std::int64_t ragdoll = 0;
};

struct JointRec {
    PhysicsWorld* world = nullptr;
    Joint* joint = nullptr;  // null once removed
    std::uint64_t serial = 0;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyRec* a = nullptr;
    BodyRec* b = nullptr;
    bool dirty = true;
};

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace engine::physics_detail
