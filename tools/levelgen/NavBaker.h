#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace levelgen {

// Bakes the navigation mesh of a level scene ahead of time: the scene's walkable surface with
// its geometry (and their parents' poses) is loaded through the engine's own content loading,
// baked as the game would bake it at start, and the result written into the surface's
// "bakedMesh", so the game loads it instead of baking. Surfaces whose geometry hangs under a
// template copy are left to bake at start.
class NavBaker {
public:
    // False with `error` when the level has a surface that cannot be baked.
    static bool Bake(nlohmann::json& scene, std::string& error);
};

}  // namespace levelgen
