#pragma once
#include <cstdint>
#include <vector>

#include "tools/levelgen/LevelPlan.h"

namespace levelgen {

// Decides every level's structure from fixed seeds: the two bonus levels, the tutorial and
// the normal levels, whose difficulty grows with their number (more stages, more and longer
// lanes, dearer pieces, fewer spare icons, more pick-ups, hazards and rivals).
class LevelPlanner {
public:
    static constexpr int kNormalLevels = 24;
    static constexpr int kFirstNormalIndex = 4;

    // Scene-list order: bonus 1 (index 1), bonus 2, the tutorial (3), then the normal levels.
    static std::vector<LevelPlan> All();
    // Normal level n (1 … kNormalLevels).
    static LevelPlan Normal(int n);
    static LevelPlan Bonus(int n);
    static LevelPlan Tutorial();
};

}  // namespace levelgen
