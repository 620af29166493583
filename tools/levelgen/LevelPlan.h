#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/typeTrap.h"

namespace levelgen {

// A pick-up or hazard on a stage's ground: its template and its cell in the stage's item band.
struct ItemPlan {
    std::string templateName;
    int cell = 0;
};

// One obstacle lane: its kind and the cost of each piece, entry piece first.
struct LanePlan {
    typeTrap kind = typeTrap::Water;
    std::vector<int> costs;

    int pieces() const { return static_cast<int>(costs.size()); }
    // Icons a racer must hold on entering to cross, whatever its form pays: every piece's
    // cost, plus one left over (paying the last icon turns the racer back to its base form).
    int need() const;
};

// One stage: its lanes and its ground's icon field.
struct StagePlan {
    std::vector<LanePlan> lanes;
    // Icons shown per group (one group per lane), and the grid they lie in.
    int groupSize = 0;
    int perRow = 6;
    double spaceX = 2.0;
    double spaceZ = 2.2;
    int maxIcon = 0;
    int minFind = 0;
    int maxFind = 0;
    std::vector<ItemPlan> items;
    // Metres of open ground the racers run between the item band and the lanes.
    double runToLanes = 0.0;

    int icons() const { return groupSize * static_cast<int>(lanes.size()); }
    int rows() const { return (icons() + perRow - 1) / perRow; }
    // The longest lane, in pieces: the length of the stage's lane zone.
    int zonePieces() const;
};

// One level scene.
struct LevelPlan {
    std::string file;  // relative to the content root, e.g. "scenes/level3.json"
    std::string name;  // the root object's name
    int buildIndex = 0;
    int racers = 2;
    int heroSlot = 0;
    std::vector<StagePlan> stages;
    // A key lies on the first stage's track.
    bool hasKey = false;
};

}  // namespace levelgen
