/*
 * Derives a lane's icon requirement and a stage's longest lane from the planned pieces.
 */
#include "tools/levelgen/LevelPlan.h"

#include <algorithm>
#include <numeric>

namespace levelgen {

// Costs {2, 1, 3} need 7 icons.
int LanePlan::need() const { return std::accumulate(costs.begin(), costs.end(), 0) + 1; }

int StagePlan::zonePieces() const {
    int longest = 0;
    for (const LanePlan& lane : lanes) longest = std::max(longest, lane.pieces());
    return longest;
}

}  // namespace levelgen
