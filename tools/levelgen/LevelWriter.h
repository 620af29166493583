#pragma once
#include <nlohmann/json.hpp>

#include "tools/levelgen/LevelPlan.h"

namespace levelgen {

// Turns a level's plan into its scene document: the level root with its LevelManager, the
// walkable surface over every stage's ground, each stage's segment (MapControll) with its icon
// grid parent, items and lanes (TrapControll and its pieces, placed from the lane templates),
// and the finish area with the boss and the end wall.
class LevelWriter {
public:
    LevelWriter() = delete;

    static nlohmann::json Write(const LevelPlan& plan);
    // The name a lane kind has in documents ("HighWall").
    static const char* KindName(typeTrap kind);
};

}  // namespace levelgen
