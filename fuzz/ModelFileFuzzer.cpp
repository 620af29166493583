// Model files (.glb, from our generator or a 3D tool): any bytes give a mesh whose indices name
// its vertices and whose numbers are finite and in range, or a reason.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/MeshFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto mesh = engine::MeshFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", error);
    if (!mesh) {
        if (error.empty()) std::abort();
        return 0;
    }
    std::string why;
    if (!mesh->Validate(why) || mesh->vertices.size() > engine::MeshFile::kMaxVertices ||
        mesh->triangleCount() > static_cast<int>(engine::MeshFile::kMaxTriangles))
        std::abort();
    for (const auto& v : mesh->vertices)
        for (int k = 0; k < 3; ++k)
            if (!std::isfinite(v[k]) || std::fabs(v[k]) > engine::MeshFile::kMaxCoordinate) std::abort();
    return 0;
}
