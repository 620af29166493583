/*
 * Drives levels back to back and judges whether the heap stays level across them. Update waits for
 * a result from OnLevelResult or for the frame limit, then NextLevel stores the level and loads
 * the next. The memory figure arrives later, through the scene-gone callback, and goes into the
 * entry stored last, so storing has to come before loading. Begin must run first, and End must run
 * before Report or MemoryFlat, or the last entry has no measurement yet.
 */
#include "app/SoakRun.h"

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/GameManager.h"

namespace {

std::string Megabytes(std::size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

std::string Growth(std::size_t from, std::size_t to) {
    // A zero start has no percentage and would divide by zero. Otherwise 200 to 210 gives " (+5.0
    // %)".
    if (from == 0) return "";
    char text[32];
    std::snprintf(text, sizeof text, " (%+.1f %%)", (static_cast<double>(to) / static_cast<double>(from) - 1.0) * 100.0);
    return text;
}

}  // namespace

void SoakRun::Begin() {
    // The callback holds a handle, not a bare pointer, so it does nothing if this component is
    // gone when a scene goes.
    engine::Engine::Get().scenes().sceneGone.push_back([self = engine::Handle<SoakRun>(*this)](int) {
        if (SoakRun* soak = self.Get()) soak->OnSceneGone();
    });
    current_ = Level{};
    current_.seed = firstSeed;
    if (onLevelStart) onLevelStart(0, current_.seed);
}

void SoakRun::OnLevelResult(LevelResult result) {
    // Only the first result of a level counts; a second one would start the result pause again.
    if (done_ || current_.finished) return;
    current_.finished = true;
    current_.result = result;
    resultShownFor_ = 0.0f;
}

void SoakRun::Update() {
    if (done_) return;
    GameManager* game = GameManager::Instance();
    if (!game || game->IsLevelLoading()) return;
    if (current_.finished) {
        // Unscaled time, so a slowed or stopped game clock does not hold up the run.
        resultShownFor_ += engine::Time::unscaledDeltaTime;
        if (resultShownFor_ >= kResultPause) NextLevel();
        return;
    }
    // With a limit of 600, the 600th counted frame ends the level. `finished` is still false then,
    // which is how Report knows a cut level.
    if (++current_.frames >= levelFrames) NextLevel();
}

void SoakRun::End() {
    engine::SceneManager& scenes = engine::Engine::Get().scenes();
    // The main scene is the first; levels load beside it.
    while (scenes.sceneCount() > 1) {
        scenes.UnloadScene(scenes.GetSceneAt(scenes.sceneCount() - 1).buildIndex());
        // Carries the unload out at once, since the loop ends only when the scene count has
        // fallen.
        scenes.ProcessRequests();
    }
}

void SoakRun::OnSceneGone() {
    // Takes one figure per stored level: the first scene to go after NextLevel sets it, and later
    // ones leave it alone.
    if (measured_ || played_.empty()) return;
    played_.back().memory = engine::MemoryUse::Now();
    measured_ = true;
}

void SoakRun::NextLevel() {
    played_.push_back(current_);
    measured_ = false;
    if (static_cast<int>(played_.size()) >= levels) {
        done_ = true;
        return;
    }
    const int level = static_cast<int>(played_.size());
    current_ = Level{};
    // With firstSeed 1, the second level has index 1 and gets seed 2. Seeding comes before
    // LoadLevel so that random draws made while loading already follow this level's seed.
    current_.seed = firstSeed + static_cast<std::uint64_t>(level);
    resultShownFor_ = 0.0f;
    engine::Random::Seed(current_.seed);
    if (onLevelStart) onLevelStart(level, current_.seed);
    if (GameManager* game = GameManager::Instance()) game->LoadLevel();
}

void SoakRun::Report(std::ostream& out) const {
    int won = 0, lost = 0, cut = 0;
    for (const Level& level : played_) {
        if (!level.finished) ++cut;
        else if (level.result == LevelResult::Win) ++won;
        else ++lost;
    }
    out << "soak: " << played_.size() << " of " << levels << " levels played: " << won << " won, " << lost << " lost, "
        << cut << " cut at " << levelFrames << " frames\n";
    if (played_.empty()) return;
    const engine::MemoryUse& first = played_.front().memory;
    const engine::MemoryUse& last = played_.back().memory;
    out << "soak: memory after level 1: heap " << Megabytes(first.heapBytes) << ", resident "
        << Megabytes(first.residentBytes) << "\n";
    // Needs more levels than the baseline; at exactly ten, the baseline and the end would be the
    // same entry.
    if (static_cast<int>(played_.size()) > kMemoryBaselineLevel) {
        const engine::MemoryUse& base = played_[kMemoryBaselineLevel - 1].memory;
        out << "soak: memory after level " << kMemoryBaselineLevel << ": heap " << Megabytes(base.heapBytes)
            << Growth(first.heapBytes, base.heapBytes) << ", resident " << Megabytes(base.residentBytes) << "\n";
    }
    out << "soak: memory at the end: heap " << Megabytes(last.heapBytes) << Growth(first.heapBytes, last.heapBytes)
        << ", resident " << Megabytes(last.residentBytes) << Growth(first.residentBytes, last.residentBytes) << "\n";
    out << "soak: peak resident memory " << Megabytes(last.peakResidentBytes) << "\n";
}

bool SoakRun::MemoryFlat(std::string& why) const {
    if (static_cast<int>(played_.size()) <= kMemoryBaselineLevel) return true;
    const std::size_t base = played_[kMemoryBaselineLevel - 1].memory.heapBytes;
    const std::size_t end = played_.back().memory.heapBytes;
    // A baseline of 100 MB allows up to 105 MB at the end: 104 passes and 106 fails. A baseline of
    // zero gives nothing to compare and passes.
    if (base == 0 || static_cast<double>(end) <= static_cast<double>(base) * (1.0 + kMemoryGrowthLimit)) return true;
    why = "soak: the heap grew from " + Megabytes(base) + " after level " + std::to_string(kMemoryBaselineLevel) +
          " to " + Megabytes(end) + " at the end" + Growth(base, end) + ", more than " +
          std::to_string(static_cast<int>(kMemoryGrowthLimit * 100)) + " %";
    return false;
}
