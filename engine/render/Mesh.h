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
// cross(b − a, c − a) points out of the surface (the view matrix mirrors z for OpenGL, so on
// screen they wind clockwise).
class Mesh {
public:
    explicit Mesh(std::string name = {}) : name(std::move(name)) {}

    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;  // empty or one per vertex
    std::vector<Vec2> uv;       // empty or one per vertex
    std::vector<std::uint32_t> indices;  // three per triangle

    const Bounds& bounds() const { return bounds_; }
    // Call after changing vertices (it also tells a drawing client to upload the mesh anew).
    void RecalculateBounds();
    // Smooth normals from the triangles.
    void RecalculateNormals();
    // False with a reason when indices or per-vertex arrays do not fit the vertices.
    bool Validate(std::string& error) const;
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

    // The shared built-in shape (built once); null for None. Low detail: the round shapes with
    // fewer segments, for things drawn a few pixels tall.
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type, PrimitiveDetail detail = PrimitiveDetail::Full);
    static Mesh BuildPrimitive(PrimitiveType type, PrimitiveDetail detail = PrimitiveDetail::Full);

    // Differs between any two meshes alive at once and changes with RecalculateBounds, so a
    // drawing client can cache uploaded geometry without being fooled by a reused address.
    std::uint64_t serial() const { return serial_.value; }

private:
    // A fresh number on construction, copy and assignment.
    struct Serial {
        Serial() : value(Next()) {}
        Serial(const Serial&) : value(Next()) {}
        Serial& operator=(const Serial&) {
            value = Next();
            return *this;
        }
        static std::uint64_t Next();
        std::uint64_t value;
    };

    Bounds bounds_;
    Serial serial_;
};

}  // namespace engine
