#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/PrimitiveType.h"

namespace engine {

// Triangle geometry, shared between renderers through shared_ptr. Front faces wind so that
// cross(b − a, c − a) points out of the surface (the view matrix mirrors z for OpenGL, which
// then sees them counter-clockwise).
class Mesh {
public:
    explicit Mesh(std::string name = {}) : name(std::move(name)) {}

    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;  // empty or one per vertex
    std::vector<Vec2> uv;       // empty or one per vertex
    std::vector<std::uint32_t> indices;  // three per triangle

    const Bounds& bounds() const { return bounds_; }
    // Call after changing vertices.
    void RecalculateBounds();
    // Smooth normals from the triangles.
    void RecalculateNormals();
    // False with a reason when indices or per-vertex arrays do not fit the vertices.
    bool Validate(std::string& error) const;
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

    // The shared built-in shape (built once); null for None.
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
    static Mesh BuildPrimitive(PrimitiveType type);

private:
    Bounds bounds_;
};

}  // namespace engine
