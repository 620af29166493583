#pragma once
#include <map>
#include <string>

#include "engine/render/Mesh.h"

namespace modelgen {

// Every model the game's templates name, by name (its path below content/models without
// ".mesh"). The figures (the racers' forms and the boss's looks) come in five parts, "Body",
// "ArmL", "ArmR", "LegL" and "LegR": each limb's origin is its joint (shoulder or hip), so the
// clips that turn the limbs swing them from there.
class Models {
public:
    Models() = delete;
    static std::map<std::string, engine::Mesh> All();

    // Where the limbs' joints sit on a figure (local to the figure's origin at the hips).
    static constexpr float kShoulderY = 0.5f;
    static constexpr float kShoulderX = 0.34f;
    static constexpr float kBulkyShoulderX = 0.42f;
    static constexpr float kHipY = -0.12f;
    static constexpr float kHipX = 0.13f;
    // The hero's own colour: its ground ring and its "YOU" marker.
    static constexpr const char* kHeroAccent = "#3DDC5A";

private:
    // The forms and the boss (FigureModels.cpp).
    static void Figures(std::map<std::string, engine::Mesh>& out);
    // Icons, pick-ups, hazards, lane pieces and the arena (TrackModels.cpp).
    static void Track(std::map<std::string, engine::Mesh>& out);
};

}  // namespace modelgen
