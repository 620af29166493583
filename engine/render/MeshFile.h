#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

// The game's model file: glTF 2.0 binary (.glb), as written by the model generator and by
// standard 3D tools. Every triangle primitive of the default scene's meshes (under its nodes'
// transforms) is read into one Mesh: positions, normals (made from the triangles when the file
// has none), the first texture coordinates and the first vertex colours, multiplied by the
// primitive material's base colour. Textures, skins and animations in a file are not read: the
// game's materials, textures and animation clips come from its content files, and its figures
// are rigid parts the clips move.
//
// glTF is right-handed with the model facing +Z and texture rows from the top; the engine is
// left-handed with rows from the bottom. Reading mirrors x, turns each triangle's winding and
// flips v; writing does the reverse, so positions come back bit for bit.
//
// Reading is strict and bounded, since a model file is outside data: sizes are capped, every
// number must be finite and in range, every index must name a vertex, every accessor must lie
// inside its buffer, and nothing outside the file (external buffers or pictures) is opened.
class MeshFile {
public:
    MeshFile() = delete;

    static constexpr std::size_t kMaxBytes = 4u << 20;
    static constexpr std::size_t kMaxVertices = 65536;
    static constexpr std::size_t kMaxTriangles = 65536;
    // No coordinate of a model is farther than this from its origin.
    static constexpr float kMaxCoordinate = 10000.0f;

    // The mesh in the file's `bytes`, named `name`; nothing with `error` (naming `name`).
    static std::optional<Mesh> Parse(std::string_view bytes, const std::string& name, std::string& error);
    // The file, named after its stem unless `name` is given.
    static std::optional<Mesh> Load(const std::filesystem::path& path, std::string& error, std::string name = {});
    // The .glb bytes of `mesh`, the same on every machine for the same mesh. Positions, normals
    // and texture coordinates are kept to four decimals and colours to eight bits a channel;
    // normals and colours are written as up/white when the mesh has none.
    static std::string Write(const Mesh& mesh);
};

}  // namespace engine
