#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody;

namespace physics_detail {
struct ColliderRec;
}

// Triangles for a MeshCollider, shared between copies (an immutable asset).
struct TriangleMeshData {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

// What a collider describes, in its object's local space before scaling.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 center{0.0f};
    Vec3 size{1.0f};     // box: full edge lengths
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule: end to end, caps included
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const TriangleMeshData> mesh;
};

// A collision volume on an object, scaled by the object's lossy scale. It belongs to the
// nearest Rigidbody on its object or a parent (found again when bodies come and go or the
// object changes parent); without one it is static and follows its transform each physics step. A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and
// stops nothing; a solid volume collides (OnCollisionEnter/Exit when a dynamic body is
// involved). Contacts are reported to every component of the collider's object and, when the
// body sits on another object, of the body's object too. Switching the trigger flag, the
// enabled flag or the shape takes effect at the next physics step; disabling or destroying a
// volume ends its contacts with an Exit.
class Collider : public Component {
public:
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    const Vec3& center() const { return center_; }
    void SetCenter(const Vec3& center);

    // The body this volume belongs to, as of the last physics step (null: static).
    Rigidbody* attachedRigidbody() const;
    virtual ColliderShape shape() const = 0;
    // Bumped by every change of the shape's settings.
    std::uint32_t shapeVersion() const { return shapeVersion_; }

protected:
    Collider(bool isTrigger, const Vec3& center) : isTrigger_(isTrigger), center_(center) {}
    // Subclasses call this after changing a setting that shapes the volume.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    // OnEnable/OnDisable: the volume joins the world when active and enabled, and leaves
    // (ending its contacts) when not.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Leave();

    bool isTrigger_;
    Vec3 center_;
    std::uint32_t shapeVersion_ = 0;
    physics_detail::ColliderRec* rec_ = nullptr;  // owned by the world; never copied
};

}  // namespace engine
