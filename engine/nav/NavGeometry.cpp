/*
 * Turns a box or a triangle mesh into world-space triangles and appends them to arrays shared by
 * all the geometry of a surface. Vertices go in first, then triangles that index them, with one
 * walkable flag per triangle.
 */
#include "engine/nav/NavGeometry.h"

#include "engine/core/Transform.h"

namespace engine {

namespace {

void Push(std::vector<float>& out, const Vec3& v) {
    out.push_back(v.x);
    out.push_back(v.y);
    out.push_back(v.z);
}

}  // namespace

void NavGeometry::AppendWorldTriangles(std::vector<float>& vertices, std::vector<int>& triangles,
                                       std::vector<unsigned char>& walkable) const {
    const Mat4 m = transform().localToWorldMatrix();
    // Indices count vertices, not floats, and start after what earlier geometry appended: with 24
    // floats already there, base is 8.
    const int base = static_cast<int>(vertices.size() / 3);
    const unsigned char flag = settings_.walkable ? 1 : 0;
    auto addTriangle = [&](int a, int b, int c) {
        // Floors count whichever way they were wound: a walkable face pointing down is
        // turned up (closed solids are unaffected, their top decides).
        if (settings_.walkable) {
            const float* v = vertices.data();
            const Vec3 pa(v[a * 3], v[a * 3 + 1], v[a * 3 + 2]);
            const Vec3 pb(v[b * 3], v[b * 3 + 1], v[b * 3 + 2]);
            const Vec3 pc(v[c * 3], v[c * 3 + 1], v[c * 3 + 2]);
            // For a = (0,0,0), b = (1,0,0), c = (0,0,1) the cross product is (0,-1,0), so b and c
            // trade places. The corners are read back from the array, so they must be pushed
            // before this runs.
            if (glm::cross(pb - pa, pc - pa).y < 0.0f) std::swap(b, c);
        }
        triangles.push_back(a);
        triangles.push_back(b);
        triangles.push_back(c);
        walkable.push_back(flag);
    };
    if (settings_.kind == NavGeometrySettings::Kind::Box) {
        const Vec3 h = settings_.size * 0.5f;
        for (int i = 0; i < 8; ++i) {
            // The bits of i pick the signs: i = 5 has bits 0 and 2 set and gives (+x, -y, +z).
            // kFaces relies on this numbering.
            const Vec3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
            Push(vertices, Vec3(m * Vec4(settings_.center + corner, 1.0f)));
        }
        // Six faces as corner quads (bit 0: +x, bit 1: +y, bit 2: +z), wound outward.
        static const int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
        // Each quad is split along the diagonal from its first to its third corner, which makes 12
        // triangles.
        for (const auto& f : kFaces) {
            addTriangle(base + f[0], base + f[1], base + f[2]);
            addTriangle(base + f[0], base + f[2], base + f[3]);
        }
        return;
    }
    if (!settings_.mesh) return;
    const auto& src = *settings_.mesh;
    for (const Vec3& v : src.vertices) Push(vertices, Vec3(m * Vec4(v, 1.0f)));
    const std::uint32_t count = static_cast<std::uint32_t>(src.vertices.size());
    // The bound i + 2 leaves out an incomplete triple at the end.
    for (std::size_t i = 0; i + 2 < src.indices.size(); i += 3) {
        const std::uint32_t a = src.indices[i], b = src.indices[i + 1], c = src.indices[i + 2];
        // A triangle with an index beyond this mesh is dropped; once base is added, it could point
        // into another object's vertices.
        if (a >= count || b >= count || c >= count) continue;
        addTriangle(base + static_cast<int>(a), base + static_cast<int>(b), base + static_cast<int>(c));
    }
}

}  // namespace engine
