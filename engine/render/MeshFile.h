#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

// Our model file: a small text format the model generator writes and the game reads.
//
//   model-mesh 1
//   vertices N
//   x y z nx ny nz RRGGBB      (N lines: position, normal, colour)
//   triangles M
//   a b c                      (M lines: vertex indices, front faces as Mesh winds them)
//
// Version 2 is the same with the texture coordinates after the normal: x y z nx ny nz u v
// RRGGBB. A mesh with texture coordinates is written as version 2, any other as version 1.
//
// Reading is strict and bounded, since a model file is outside data: sizes are capped, every
// number must be finite and in range, every index must name a vertex, and anything else is
// refused with the line at fault.
class MeshFile {
public:
    MeshFile() = delete;

    static constexpr std::size_t kMaxBytes = 4u << 20;
    static constexpr std::size_t kMaxVertices = 65536;
    static constexpr std::size_t kMaxTriangles = 65536;
    // No coordinate of a model is farther than this from its origin.
    static constexpr float kMaxCoordinate = 10000.0f;

    // The mesh in `text`, named `name`; nothing with `error` (naming `name` and the line).
    static std::optional<Mesh> Parse(std::string_view text, const std::string& name, std::string& error);
    // The file, named after its stem unless `name` is given.
    static std::optional<Mesh> Load(const std::filesystem::path& path, std::string& error, std::string name = {});
    // The text of `mesh` (normals and colours written as up/white when the mesh has none), the
    // same bytes on every machine for the same mesh.
    static std::string Write(const Mesh& mesh);
};

}  // namespace engine
