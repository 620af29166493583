#include "tools/levelgen/LevelPlanner.h"

#include <algorithm>
#include <array>
#include <string>

#include "tools/levelgen/LevelDecor.h"
#include "tools/levelgen/Rng.h"

namespace levelgen {

namespace {

constexpr std::uint64_t kSeed = 0x1C0B5EEDull;
constexpr int kItemCells = 10;  // the item band's cells (5 across, 2 deep)
// Metres of open ground from a normal level's items to its lanes: the shortest and what a
// level adds, on levels 1–12 and on the five-stage levels from 13.
constexpr double kRunFirst = 30.0;
constexpr double kRunStep = 2.0;
constexpr double kRunLate = 40.0;
constexpr double kRunLateStep = 3.0;
const std::array<const char*, 3> kPickUps = {"PickUps/SpeedUp", "PickUps/SpeedDown", "PickUps/Sword"};
const std::array<const char*, 3> kHazards = {"Hazards/Banana", "Hazards/Pond", "Hazards/Wind"};

// What one level asks of its stages.
struct Difficulty {
    int stages = 2;
    int lanesLo = 2, lanesHi = 2;
    int piecesLo = 3, piecesHi = 3;
    int costLo = 1, costHi = 1;
    int spareIcons = 4;  // icons per group beyond the dearest lane's need
    int pickUps = 0, hazards = 0;
    int racers = 3;
    double runToLanes = 0.0;  // metres of open ground between each stage's items and its lanes
};

Difficulty NormalDifficulty(int n) {
    Difficulty d;
    // A race of about half a minute at first and over a minute at the end: four stages a level
    // up to level 12, five after, each with a run from its icons and items to its lanes. The run
    // lengthens from level 7 (the first six grow harder enough on their own) and starts
    // shorter again with the fifth stage at level 13.
    d.stages = 4 + (n - 1) / 12;
    const int inHalf = (n - 1) % 12;
    d.runToLanes = n <= 12 ? kRunFirst + kRunStep * std::max(0, inHalf - 5) : kRunLate + kRunLateStep * inHalf;
    // The first level has one lane a stage: its bots choose the lane their form crosses only
    // one time in ten when there is another to choose, which made its race last minutes.
    d.lanesLo = n == 1 ? 1 : 2 + (n >= 11) + (n >= 21);
    d.lanesHi = n == 1 ? 1 : 2 + (n >= 5) + (n >= 15);
    d.piecesLo = 3 + (n >= 19);
    d.piecesHi = 3 + (n >= 7) + (n >= 13);
    d.costLo = 1 + (n >= 13);
    d.costHi = 1 + (n >= 7) + (n >= 19);
    d.spareIcons = 4 - (n >= 9) - (n >= 17);
    d.pickUps = (n >= 3) + (n >= 9) + (n >= 17);
    d.hazards = (n >= 4) + (n >= 10) + (n >= 16) + (n >= 21);
    d.racers = 3 + (n >= 4) + (n >= 14);
    return d;
}

// Fisher–Yates with the generator's own draws.
template <class T, std::size_t N>
std::array<T, N> Shuffled(std::array<T, N> values, Rng& rng) {
    for (int i = static_cast<int>(N) - 1; i > 0; --i) std::swap(values[i], values[rng.Int(0, i)]);
    return values;
}

// The icon grid: rows of 6, 8 or 10, narrower spacing for wider rows, so it fits the ground.
void LayOutIcons(StagePlan& stage) {
    const int icons = stage.icons();
    stage.perRow = icons <= 24 ? 6 : icons <= 48 ? 8 : 10;
    stage.spaceX = stage.perRow == 6 ? 2.0 : stage.perRow == 8 ? 1.8 : 1.6;
    stage.spaceZ = 2.2;
}

StagePlan MakeStage(const Difficulty& d, int lanes, Rng& rng) {
    StagePlan stage;
    stage.runToLanes = d.runToLanes;
    std::array<typeTrap, 4> kinds = Shuffled(
        std::array<typeTrap, 4>{typeTrap::Water, typeTrap::Abyss, typeTrap::Wall, typeTrap::HighWall}, rng);
    // Distinct kinds, left to right in drawn order.
    for (int i = 0; i < lanes; ++i) {
        LanePlan lane;
        lane.kind = kinds[static_cast<std::size_t>(i)];
        // A high wall is climbed, walked over and left: always three pieces.
        const int pieces = lane.kind == typeTrap::HighWall ? 3 : rng.Int(d.piecesLo, d.piecesHi);
        for (int p = 0; p < pieces; ++p) lane.costs.push_back(rng.Int(d.costLo, d.costHi));
        stage.lanes.push_back(std::move(lane));
    }
    int dearest = 0, cheapest = 1 << 30;
    for (const LanePlan& lane : stage.lanes) {
        dearest = std::max(dearest, lane.need());
        cheapest = std::min(cheapest, lane.need());
    }
    stage.groupSize = dearest + d.spareIcons;
    stage.maxIcon = stage.groupSize;
    stage.minFind = cheapest;
    stage.maxFind = stage.maxIcon + 1;
    LayOutIcons(stage);

    std::array<int, kItemCells> cells{};
    for (int i = 0; i < kItemCells; ++i) cells[static_cast<std::size_t>(i)] = i;
    cells = Shuffled(cells, rng);
    int next = 0;
    for (int i = 0; i < d.pickUps; ++i)
        stage.items.push_back({kPickUps[static_cast<std::size_t>(rng.Index(3))], cells[static_cast<std::size_t>(next++)]});
    for (int i = 0; i < d.hazards; ++i)
        stage.items.push_back({kHazards[static_cast<std::size_t>(rng.Index(3))], cells[static_cast<std::size_t>(next++)]});
    return stage;
}

LevelPlan MakeLevel(const Difficulty& d, std::uint64_t seed) {
    Rng rng(seed);
    LevelPlan level;
    level.racers = d.racers;
    level.heroSlot = rng.Index(d.racers);
    for (int s = 0; s < d.stages; ++s) {
        // The first stage of a level is its gentlest, the last its widest.
        const int lanes = s == 0 ? d.lanesLo : s == d.stages - 1 ? d.lanesHi : rng.Int(d.lanesLo, d.lanesHi);
        level.stages.push_back(MakeStage(d, lanes, rng));
    }
    return level;
}

}  // namespace

LevelPlan LevelPlanner::Normal(int n) {
    LevelPlan level = MakeLevel(NormalDifficulty(n), kSeed + 7919ull * static_cast<std::uint64_t>(n));
    level.file = "scenes/level" + std::to_string(n) + ".json";
    level.name = "Level " + std::to_string(n);
    level.buildIndex = kFirstNormalIndex + n - 1;
    level.hasKey = LevelDecor::HasKey(n);
    return level;
}

LevelPlan LevelPlanner::Bonus(int n) {
    Difficulty d;
    d.stages = 1 + n;
    d.lanesLo = 2;
    d.lanesHi = 1 + n;
    d.spareIcons = 7 - n;  // plenty of icons to grab
    d.pickUps = 2;
    d.racers = 3;
    LevelPlan level = MakeLevel(d, kSeed ^ (0xB0B0ull + static_cast<std::uint64_t>(n)));
    level.file = "scenes/bonus" + std::to_string(n) + ".json";
    level.name = "Bonus " + std::to_string(n);
    level.buildIndex = n;
    return level;
}

LevelPlan LevelPlanner::Tutorial() {
    Difficulty d;
    d.spareIcons = 5;
    d.racers = 2;
    LevelPlan level = MakeLevel(d, kSeed ^ 0x7070ull);
    level.heroSlot = 0;
    level.file = "scenes/tutorial1.json";
    level.name = "Tutorial 1";
    level.buildIndex = 3;
    return level;
}

std::vector<LevelPlan> LevelPlanner::All() {
    std::vector<LevelPlan> levels;
    levels.push_back(Bonus(1));
    levels.push_back(Bonus(2));
    levels.push_back(Tutorial());
    for (int n = 1; n <= kNormalLevels; ++n) levels.push_back(Normal(n));
    return levels;
}

}  // namespace levelgen
