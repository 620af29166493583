/*
 * Shares a read-only triangle mesh and describes it as a shape; swapping the pointer bumps the
 * shape version, so the world rebuilds it.
 */
#include "engine/physics/MeshCollider.h"

namespace engine {

MeshCollider::MeshCollider(const MeshColliderSettings& s) : Collider(s.isTrigger, Vec3(0.0f)), mesh_(s.mesh) {}

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMeshData> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.center = center();
    s.mesh = mesh_;
    return s;
}

}  // namespace engine
