#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Triangles in an object's local space, shared between copies (an immutable asset).
struct NavTriangles {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

struct NavGeometrySettings {
    enum class Kind { Box, Mesh };
    Kind kind = Kind::Box;
    Vec3 center{0.0f};  // box
    Vec3 size{1.0f};    // box: full edge lengths, local units
    std::shared_ptr<const NavTriangles> mesh;
    // Walkable geometry is walked on where flat enough; the rest only blocks (obstacles).
    bool walkable = true;
};

// Geometry a NavSurface above it bakes into its navigation mesh, placed by this object's
// transform (scale included).
class NavGeometry final : public Component {
public:
    explicit NavGeometry(const NavGeometrySettings& settings = {}) : settings_(settings) {}

    const NavGeometrySettings& settings() const { return settings_; }
    void SetSettings(const NavGeometrySettings& settings) { settings_ = settings; }

    // Appends this geometry's triangles in world space; `walkable` gets one flag per triangle.
    void AppendWorldTriangles(std::vector<float>& vertices, std::vector<int>& triangles,
                              std::vector<unsigned char>& walkable) const;

private:
    NavGeometrySettings settings_;
};

}  // namespace engine
