#pragma once
#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

struct MeshColliderSettings {
    std::shared_ptr<const TriangleMeshData> mesh;
    bool isTrigger = false;
};

// A static triangle mesh (level geometry). Meant for objects without a Rigidbody or with a
// kinematic one; a dynamic body with a mesh collider is simulated but collides poorly.
class MeshCollider final : public Collider {
public:
    explicit MeshCollider(const MeshColliderSettings& settings = {});

    const std::shared_ptr<const TriangleMeshData>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const TriangleMeshData> mesh);
    ColliderShape shape() const override;

private:
    std::shared_ptr<const TriangleMeshData> mesh_;
};

}  // namespace engine
