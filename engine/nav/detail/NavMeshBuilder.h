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
};

}  // namespace engine::nav_detail
