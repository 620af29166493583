#pragma once
// Private to engine/nav: Recast's pipeline from triangles to a Detour mesh.
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/detail/NavMeshData.h"
#include "engine/nav/NavSurface.h"

namespace engine::nav_detail {

class NavMeshBuilder {
public:
    // `vertices` xyz triplets, `triangles` index triplets, `walkable` one flag per triangle.
    // Null with `error` set when nothing walkable results or a stage fails.
    static std::unique_ptr<NavMeshData> Build(const NavSurfaceSettings& settings, const std::vector<float>& vertices,
                                              const std::vector<int>& triangles,
                                              const std::vector<unsigned char>& walkable, std::string& error);
    // The first half of Build: the Detour tile data (Detour's own tile format) into `tile`.
    static bool BuildTile(const NavSurfaceSettings& settings, const std::vector<float>& vertices,
                          const std::vector<int>& triangles, const std::vector<unsigned char>& walkable,
                          std::vector<unsigned char>& tile, std::string& error);
    // The second half: a mesh and its query from tile data made by BuildTile (copied).
    static std::unique_ptr<NavMeshData> FromTile(const std::vector<unsigned char>& tile, std::string& error);
};

}  // namespace engine::nav_detail
