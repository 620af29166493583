#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveType.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh, or a built-in shape when it has none, with its materials.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveType shape) : primitive(shape) {}
    explicit MeshRenderer(std::shared_ptr<const Mesh> m) : mesh(std::move(m)) {}

    PrimitiveType primitive = PrimitiveType::None;
    std::shared_ptr<const Mesh> mesh;  // drawn instead of `primitive` when set
    // Posed by an animator (the drawing client reads the object's Animator).
    bool skinned = false;

    // The mesh drawn: `mesh`, else the shared shape, else null.
    const Mesh* drawMesh() const;
    Bounds bounds() const override;
    bool HasGeometry() const override { return drawMesh() != nullptr; }
    void FillGeometry(DrawItem& item) const override;
};

}  // namespace engine
