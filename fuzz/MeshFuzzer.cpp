// Model files: any bytes give a mesh whose every index names a vertex and whose coordinates
// are finite and in range, or a reason; an accepted mesh written back reads as the same mesh
// (the same triangles, the positions to the written precision; normals are made unit length
// on reading, so their last digit may move).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/MeshFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::MeshFile;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<engine::Mesh> mesh = MeshFile::Parse(text, "fuzz", error);
    if (!mesh) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (mesh->vertices.size() > MeshFile::kMaxVertices || mesh->indices.size() % 3 != 0 ||
        mesh->indices.size() / 3 > MeshFile::kMaxTriangles)
        std::abort();
    for (const std::uint32_t index : mesh->indices)
        if (index >= mesh->vertices.size()) std::abort();
    for (const engine::Vec3& v : mesh->vertices)
        for (const float c : {v.x, v.y, v.z})
            if (!std::isfinite(c) || std::fabs(c) > MeshFile::kMaxCoordinate) std::abort();
    const std::string written = MeshFile::Write(*mesh);
    const std::optional<engine::Mesh> again = MeshFile::Parse(written, "fuzz", error);
    if (!again || again->indices != mesh->indices || again->vertices.size() != mesh->vertices.size()) std::abort();
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        const engine::Vec3 a = mesh->vertices[i], b = again->vertices[i];
        if (std::fabs(a.x - b.x) > 1e-4f || std::fabs(a.y - b.y) > 1e-4f || std::fabs(a.z - b.z) > 1e-4f) std::abort();
    }
    return 0;
}
