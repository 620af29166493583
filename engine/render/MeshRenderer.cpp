#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace engine {

const Mesh* MeshRenderer::drawMesh() const {
    if (mesh) return mesh.get();
    // The shapes live for the whole run, so the raw pointer stays valid.
    return Mesh::Primitive(primitive).get();
}

void MeshRenderer::FillGeometry(DrawItem& item) const { item.mesh = drawMesh(); }

Bounds MeshRenderer::bounds() const {
    const Mesh* m = drawMesh();
    const Mat4 world = transform().localToWorldMatrix();
    if (!m) return {Vec3(world[3]), Vec3(0.0f)};
    return m->bounds().Transformed(world);
}

}  // namespace engine
