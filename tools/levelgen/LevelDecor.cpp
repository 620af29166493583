#include "tools/levelgen/LevelDecor.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "tools/levelgen/Components.h"
#include "tools/levelgen/Shapes.h"
#include "tools/levelgen/TrackLayout.h"

namespace levelgen {

namespace {

namespace L = layout;

// Props stand this far out from the side walls, every kPropSpacing metres along the ground.
constexpr double kPropOffset = 2.5;
constexpr double kPropSpacing = 12.0;

// A prop's own seed (FNV-1a of its id): its variant is drawn apart from the game's generator,
// so the props leave the race's draws as they were.
std::uint32_t PropSeed(const std::string& id) {
    std::uint32_t h = 2166136261u;
    for (const char ch : id) h = (h ^ static_cast<unsigned char>(ch)) * 16777619u;
    return h == 0 ? 1 : h & 0x7FFFFFFFu;
}

// One prop: a bush, a rock or a cone, one of them shown (RandomActive).
void WriteProp(Document& doc, const std::string& id, const std::string& parent, V3 position) {
    Document::Object& prop = Shapes::Empty(doc, id, parent, "Prop", position);
    const std::string bush = id + ".bush";
    const std::string rock = id + ".rock";
    const std::string cone = id + ".cone";
    Shapes::Part(doc, bush, id, "Sphere", "#689F38", {0, 0.7, 0}, {1.6, 1.4, 1.6}).Name("Bush");
    Shapes::Part(doc, rock, id, "Box", "#9E9E9E", {0, 0.45, 0}, {1.2, 0.9, 1.0}, {0, 25, 8}).Name("Rock");
    Shapes::Part(doc, cone, id, "Cylinder", "#FF7043", {0, 0.5, 0}, {0.5, 0.5, 0.5}).Name("Cone");
    prop.Add(Components::Game("RandomActive", {{"gameObjects", nlohmann::json::array({bush, rock, cone})}, {"seed", PropSeed(id)}}));
}

}  // namespace

bool LevelDecor::HasKey(int normalLevel) { return normalLevel % 3 == 2; }

V3 LevelDecor::KeyPosition() { return {0.0, 0.0, (L::kSpawnLineFromStart + L::kGridFromStart) / 2}; }

void LevelDecor::WriteKey(Document& doc, const std::string& stageId) {
    doc.Add(stageId + ".key").Template("PickUps/Key").Parent(stageId).Position(KeyPosition());
}

void LevelDecor::WriteProps(Document& doc, const std::string& stageId, double groundLength) {
    int n = 0;
    for (double z = kPropSpacing / 2; z < groundLength; z += kPropSpacing)
        for (int side = -1; side <= 1; side += 2)
            WriteProp(doc, stageId + ".prop" + std::to_string(++n), stageId,
                      {side * (L::kTrackWidth / 2 + kPropOffset), 0, z});
}

}  // namespace levelgen
