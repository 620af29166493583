#include "engine/render/MeshSimplifier.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

Mesh MeshSimplifier::Cluster(const Mesh& mesh, int cellsAcross) {
    Mesh out(mesh.name);
    const std::size_t count = mesh.vertices.size();
    if (count == 0 || cellsAcross < 1) return out;
    cellsAcross = std::min(cellsAcross, 100);  // cell numbers fit 21 bits each
    const Bounds& box = mesh.bounds();
    // Per axis, so that the two sides of a thin part stay apart.
    const Vec3 cell = glm::max(box.size() / static_cast<float>(cellsAcross), Vec3(1e-6f));

    // Each vertex's cell, and each cell's mean corner.
    std::vector<std::uint32_t> cellOf(count);
    struct Sum {
        Vec3 position{0.0f};
        int count = 0;
    };
    std::unordered_map<std::uint32_t, Sum> sums;
    const auto axis = [cellsAcross](float v) {
        return static_cast<std::uint32_t>(std::clamp(static_cast<int>(v), 0, cellsAcross - 1));
    };
    const auto side = static_cast<std::uint32_t>(cellsAcross);
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 at = glm::floor((mesh.vertices[i] - box.min()) / cell);
        const std::uint32_t id = (axis(at.x) * side + axis(at.y)) * side + axis(at.z);
        cellOf[i] = id;
        Sum& s = sums[id];
        s.position += mesh.vertices[i];
        ++s.count;
    }

    const bool hasUv = mesh.uv.size() == count, hasColors = mesh.colors.size() == count;
    // Each kept triangle by its cells; a later one on the same cells gives it its colours, as
    // a model's details (added after the body they sit on) are what shows at that size.
    std::unordered_map<std::uint64_t, std::size_t> kept;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t corner[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        if (corner[0] >= count || corner[1] >= count || corner[2] >= count) continue;
        const std::uint32_t cells[3] = {cellOf[corner[0]], cellOf[corner[1]], cellOf[corner[2]]};
        if (cells[0] == cells[1] || cells[1] == cells[2] || cells[2] == cells[0]) continue;
        // The same cells in the same turn are the same triangle, whichever corner comes first:
        // corners are taken from the lowest cell on, for the key and for writing, so a later
        // twin is matched corner to corner.
        const int shift = static_cast<int>(std::min_element(cells, cells + 3) - cells);
        std::uint32_t from[3];
        for (int k = 0; k < 3; ++k) from[k] = corner[(k + shift) % 3];
        const std::uint64_t key = (static_cast<std::uint64_t>(cellOf[from[0]]) << 42) |
                                  (static_cast<std::uint64_t>(cellOf[from[1]]) << 21) | cellOf[from[2]];
        if (const auto found = kept.find(key); found != kept.end()) {
            for (int k = 0; k < 3; ++k) {
                const std::size_t to = found->second + static_cast<std::size_t>(k);
                if (hasUv) out.uv[to] = mesh.uv[from[k]];
                if (hasColors) out.colors[to] = mesh.colors[from[k]];
            }
            continue;
        }

        Vec3 p[3];
        for (int k = 0; k < 3; ++k) {
            const Sum& s = sums[cellOf[from[k]]];
            p[k] = s.position / static_cast<float>(s.count);
        }
        const Vec3 face = glm::cross(p[1] - p[0], p[2] - p[0]);
        const float area = glm::length(face);
        if (area <= 1e-12f) continue;
        kept.emplace(key, out.vertices.size());
        for (int k = 0; k < 3; ++k) {
            out.vertices.push_back(p[k]);
            out.normals.push_back(face / area);
            if (hasUv) out.uv.push_back(mesh.uv[from[k]]);
            if (hasColors) out.colors.push_back(mesh.colors[from[k]]);
            out.indices.push_back(static_cast<std::uint32_t>(out.vertices.size() - 1));
        }
    }
    if (out.indices.empty()) return Mesh(mesh.name);
    out.RecalculateBounds();
    return out;
}

}  // namespace engine
