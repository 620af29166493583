/*
 * Turns a mesh into a coarser, flat-shaded one. Usable triangles are gathered and positions scaled
 * to a unit cube, which is all meshoptimizer sees. The triangles it keeps are then rebuilt from
 * the input's unscaled vertices, so the result stays in model units.
 */
#include "engine/render/MeshSimplifier.h"

#include <meshoptimizer.h>

#include <vector>

namespace engine {

Mesh MeshSimplifier::Simplify(const Mesh& mesh, int targetTriangles, float maxError) {
    Mesh out(mesh.name);
    const std::size_t count = mesh.vertices.size();
    if (count == 0 || mesh.indices.size() < 3 || targetTriangles < 1) return out;
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices.size());
    // Drops triangles that name a missing vertex, and one or two leftover indices at the end.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        if (mesh.indices[t] < count && mesh.indices[t + 1] < count && mesh.indices[t + 2] < count)
            indices.insert(indices.end(), {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
    // The simplifier measures error against the largest extent: each axis is scaled to the unit
    // cube first, so a thin axis is kept as finely as the others.
    const Bounds& box = mesh.bounds();
    // The floor avoids dividing by zero on a flat mesh: a plane's zero-height axis becomes 0 /
    // 1e-6 = 0.
    const Vec3 size = glm::max(box.size(), Vec3(1e-6f));
    std::vector<float> unit;
    unit.reserve(count * 3);
    for (const Vec3& v : mesh.vertices) {
        const Vec3 u = (v - box.min()) / size;
        unit.insert(unit.end(), {u.x, u.y, u.z});
    }
    // Sized for the worst case, in which nothing is removed, then cut to the count returned.
    std::vector<std::uint32_t> kept(indices.size());
    kept.resize(meshopt_simplifySloppy(kept.data(), indices.data(), indices.size(), unit.data(), count, sizeof(float) * 3,
                                       static_cast<std::size_t>(targetTriangles) * 3, maxError, nullptr));

    const bool hasUv = mesh.uv.size() == count, hasColors = mesh.colors.size() == count;
    for (std::size_t t = 0; t + 2 < kept.size(); t += 3) {
        const Vec3 a = mesh.vertices[kept[t]], b = mesh.vertices[kept[t + 1]], c = mesh.vertices[kept[t + 2]];
        const Vec3 face = glm::cross(b - a, c - a);
        const float area = glm::length(face);
        // The cross product's length is twice the area; slivers near zero have no usable normal.
        if (area <= 1e-12f) continue;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t from = kept[t + static_cast<std::size_t>(k)];
            // Corners are never shared, since each face needs its own normal: 100 triangles give
            // 300 vertices.
            out.vertices.push_back(mesh.vertices[from]);
            out.normals.push_back(face / area);
            if (hasUv) out.uv.push_back(mesh.uv[from]);
            if (hasColors) out.colors.push_back(mesh.colors[from]);
            out.indices.push_back(static_cast<std::uint32_t>(out.vertices.size() - 1));
        }
    }
    if (out.indices.empty()) return Mesh(mesh.name);
    out.RecalculateBounds();
    return out;
}

}  // namespace engine
