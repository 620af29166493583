#pragma once
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MemoryUse.h"
#include "framework/LevelResult.h"

// --soak N: plays N levels back to back in one process, in the persistent scene beside the
// scripted player. When a level's result has been on screen for a moment, or when the level
// has lasted its most frames without one, the next level starts with the next seed; after the
// last one the run stops. Memory is measured after every level, once its scene is gone and the
// engine has given back what it kept for it, so every figure is taken in the same state (the
// main scene only) and growth from one to the next is memory the levels left behind.
class SoakRun : public engine::Component {
public:
    // The result screen is looked at this long before the next level, in seconds.
    static constexpr float kResultPause = 1.0f;
    // Memory may grow this much from the level named below to the end, as a fraction; more is
    // taken for a leak. Early levels still fill caches and pools, so they are left out.
    static constexpr double kMemoryGrowthLimit = 0.05;
    static constexpr int kMemoryBaselineLevel = 10;

    struct Level {
        std::uint64_t seed = 0;
        bool finished = false;  // false: cut at its most frames
        LevelResult result = LevelResult::Lose;
        int frames = 0;
        engine::MemoryUse memory;  // after the level, once its scene is gone
    };

    int levels = 1;
    int levelFrames = 600;
    std::uint64_t firstSeed = 1;
    // Called as each level starts with its seed (the first one at once, by Begin).
    std::function<void(int level, std::uint64_t seed)> onLevelStart;

    // Starts the first level's count; call once the game controller exists.
    void Begin();
    // Unloads the last level, so its memory is measured as the others' were; call once done,
    // outside a frame.
    void End();
    // The game controller's level result.
    void OnLevelResult(LevelResult result);
    bool done() const { return done_; }
    const std::vector<Level>& played() const { return played_; }

    // The report for standard error: levels played and their results, memory after the first
    // level, after the baseline level and at the end, and the peak.
    void Report(std::ostream& out) const;
    // False with `why` when the heap grew more than the limit from the baseline level on.
    bool MemoryFlat(std::string& why) const;

private:
    // Per frame: counts the level's frames and moves on when it is over.
    void Update() override;
    void NextLevel();
    // A scene is gone: the memory figure of the level just played.
    void OnSceneGone();

    std::vector<Level> played_;
    Level current_;
    float resultShownFor_ = 0.0f;
    bool measured_ = true;  // the last level played has its memory figure
    bool done_ = false;
};
