/*
 * Builds the primitive shapes and works out a mesh's bounds, normals and serial. The shape
 * builders describe positions and normals as functions over a unit square; AddGrid samples them
 * and AddTriangle settles the winding from the normals, so builders need not care about vertex
 * order. BuildPrimitive makes a fresh mesh, while Primitive hands out shared ones. Code that edits
 * vertices must call RecalculateBounds afterwards, as nothing here notices the edit by itself.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Appends a triangle turned so that it faces along its vertices' normals.
void AddTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    const Vec3 normal = m.normals[a] + m.normals[b] + m.normals[c];
    // Swapping two corners reverses the winding. The vertices' normals must be in place before
    // this runs; when the dot product is zero the given order stays.
    if (glm::dot(face, normal) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

std::uint32_t AddVertex(Mesh& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// A grid of quads over (u, v) in 0 … 1, positions and normals from `at`.
template <class F>
void AddGrid(Mesh& m, int columns, int rows, F at) {
    // Vertices from earlier grids stay in front, so indices start at this offset; the box relies
    // on it for its six faces.
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    // One more row and column of vertices than of quads. On round shapes the first and last
    // columns share positions but need separate vertices, since u is 0 on one and 1 on the other.
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            const Vec2 uv(static_cast<float>(c) / columns, static_cast<float>(r) / rows);
            Vec3 p, n;
            at(uv, p, n);
            AddVertex(m, p, n, uv);
        }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const std::uint32_t i = first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            // For a single quad the two triangles are 0, 1, 2 and 1, 3, 2 before any turning.
            AddTriangle(m, i, i + 1, i + stride);
            AddTriangle(m, i + 1, i + stride + 1, i + stride);
        }
}

void BuildBox(Mesh& m) {
    // Faces share no vertices, so corners keep flat normals: 6 faces of 4 give 24 vertices and 12
    // triangles.
    const std::array<Vec3, 6> normals = {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0),
                                         Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)};
    for (const Vec3& n : normals) {
        // Two axes spanning the face.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : glm::cross(Vec3(0, 1, 0), n);
        const Vec3 v = glm::cross(n, u);
        AddGrid(m, 1, 1, [&](const Vec2& t, Vec3& p, Vec3& normal) {
            p = n * 0.5f + u * (t.x - 0.5f) + v * (t.y - 0.5f);
            normal = n;
        });
    }
}

// Round shapes go `around` segments about y; hemispheres and spheres get rows to match.
void BuildSphere(Mesh& m, int around) {
    // 24 segments give 16 rows, 9 give 6. The end rows shrink to the poles, so half of the
    // triangles there have practically no area.
    AddGrid(m, around, around * 2 / 3, [](const Vec2& t, Vec3& p, Vec3& n) {
        const float theta = t.x * 2.0f * kPi;
        const float phi = (t.y - 0.5f) * kPi;
        n = Vec3(std::cos(phi) * std::sin(theta), std::sin(phi), std::cos(phi) * std::cos(theta));
        p = n * 0.5f;
    });
}

void BuildCapsule(Mesh& m, int around) {
    // Rows: lower hemisphere, the straight side, upper hemisphere; radius 0.5, height 2.
    const int rowsCap = around / 3;
    const int rows = rowsCap * 2 + 1;
    AddGrid(m, around, rows, [&](const Vec2& t, Vec3& p, Vec3& n) {
        const float theta = t.x * 2.0f * kPi;
        // Rounding recovers the row number from t.y; truncating could land one row low after the
        // division and product.
        const int row = static_cast<int>(std::lround(t.y * rows));
        float phi, centre;
        if (row <= rowsCap) {
            // Both caps have a row at their own equator: with 8 rows a cap, row 8 ends the lower
            // one and row 9 starts the upper one, and the quads between them form the straight
            // side.
            phi = (static_cast<float>(row) / rowsCap - 1.0f) * kPi * 0.5f;
            centre = -0.5f;
        } else {
            phi = static_cast<float>(row - rowsCap - 1) / rowsCap * kPi * 0.5f;
            centre = 0.5f;
        }
        n = Vec3(std::cos(phi) * std::sin(theta), std::sin(phi), std::cos(phi) * std::cos(theta));
        p = n * 0.5f + Vec3(0, centre, 0);
    });
}

void BuildCylinder(Mesh& m, int around) {
    AddGrid(m, around, 1, [](const Vec2& t, Vec3& p, Vec3& n) {
        const float theta = t.x * 2.0f * kPi;
        n = Vec3(std::sin(theta), 0.0f, std::cos(theta));
        p = n * 0.5f + Vec3(0, t.y * 2.0f - 1.0f, 0);
    });
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 n(0, side, 0);
        // The caps repeat the rim's positions with vertical normals, which keeps the edge hard in
        // shading.
        const std::uint32_t centre = AddVertex(m, Vec3(0, side, 0), n, Vec2(0.5f));
        const auto ring = static_cast<std::uint32_t>(m.vertices.size());
        // The last vertex repeats the first, so the fan closes without wrapping the index.
        for (int i = 0; i <= around; ++i) {
            const float theta = static_cast<float>(i) / static_cast<float>(around) * 2.0f * kPi;
            const Vec2 c(std::sin(theta), std::cos(theta));
            AddVertex(m, Vec3(c.x * 0.5f, side, c.y * 0.5f), n, c * 0.5f + Vec2(0.5f));
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(around); ++i) AddTriangle(m, centre, ring + i, ring + i + 1);
    }
}

void BuildPlane(Mesh& m) {
    AddGrid(m, 10, 10, [](const Vec2& t, Vec3& p, Vec3& n) {
        p = Vec3((t.x - 0.5f) * 10.0f, 0.0f, (t.y - 0.5f) * 10.0f);
        n = Vec3(0, 1, 0);
    });
}

void BuildQuad(Mesh& m) {
    AddGrid(m, 1, 1, [](const Vec2& t, Vec3& p, Vec3& n) {
        p = Vec3(t.x - 0.5f, t.y - 0.5f, 0.0f);
        n = Vec3(0, 0, -1);
    });
}

}  // namespace

std::uint64_t Mesh::Serial::Next() {
    // Atomic, so meshes made on several threads get different numbers; relaxed order will do
    // because only uniqueness counts.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Mesh::RecalculateBounds() {
    // Done before the early return, so a mesh that was emptied also gets a new serial.
    serial_.value = Serial::Next();
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vec3 lo = vertices[0], hi = vertices[0];
    for (const Vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3(0.0f));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        const Vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product is not normalised, so larger triangles pull a shared normal further
        // their way.
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    // A vertex without a usable triangle has no direction to normalise and points up instead. The
    // serial is untouched here, so RecalculateBounds has to follow for a client to upload new
    // normals.
    for (Vec3& n : normals) n = glm::length(n) > 0.0f ? glm::normalize(n) : Vec3(0, 1, 0);
}

bool Mesh::Validate(std::string& error) const {
    const std::string where = "mesh '" + name + "': ";
    if (indices.size() % 3 != 0) {
        error = where + "the index count is not a multiple of 3";
        return false;
    }
    for (std::uint32_t i : indices)
        if (i >= vertices.size()) {
            error = where + "index " + std::to_string(i) + " is past the last vertex";
            return false;
        }
    if (!normals.empty() && normals.size() != vertices.size()) {
        error = where + "normals do not match the vertices";
        return false;
    }
    if (!uv.empty() && uv.size() != vertices.size()) {
        error = where + "uvs do not match the vertices";
        return false;
    }
    return true;
}

Mesh Mesh::BuildPrimitive(PrimitiveType type, PrimitiveDetail detail) {
    Mesh m(std::string(PrimitiveTypeName(type)));
    const int around = detail == PrimitiveDetail::Full ? 24 : 9;
    switch (type) {
        case PrimitiveType::None: break;
        case PrimitiveType::Box: BuildBox(m); break;
        case PrimitiveType::Sphere: BuildSphere(m, around); break;
        case PrimitiveType::Capsule: BuildCapsule(m, around); break;
        case PrimitiveType::Cylinder: BuildCylinder(m, around); break;
        case PrimitiveType::Plane: BuildPlane(m); break;
        case PrimitiveType::Quad: BuildQuad(m); break;
    }
    m.RecalculateBounds();
    return m;
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type, PrimitiveDetail detail) {
    using Shapes = std::array<std::shared_ptr<const Mesh>, 7>;
    // The first call builds all 12 shapes, and other threads calling meanwhile wait for it. The
    // casts rely on the enum values running 1 to 6 for shapes and 0 to 1 for details; slot 0 stays
    // null for None.
    static const std::array<Shapes, 2> shapes = [] {
        std::array<Shapes, 2> all;
        for (int d = 0; d < 2; ++d)
            for (int i = 1; i < 7; ++i)
                all[d][i] = std::make_shared<const Mesh>(
                    BuildPrimitive(static_cast<PrimitiveType>(i), static_cast<PrimitiveDetail>(d)));
        return all;
    }();
    const auto i = static_cast<std::size_t>(type);
    return i < 7 ? shapes[static_cast<std::size_t>(detail)][i] : nullptr;
}

}  // namespace engine
