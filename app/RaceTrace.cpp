/*
 * Follows the current level from frame to frame and turns its race into events passed to `emit`.
 * Update spots the start of a race, reports the track bounds there, then counts game time until
 * Sample is due. Sample reads the hero and bots straight from the level and only builds JSON, so
 * the race itself is untouched.
 */
#include "app/RaceTrace.h"

#include <string>

#include "bots/BotControll.h"
#include "bots/BotFSM.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/EnumTraits.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "hero/CharacterControll.h"
#include "hero/CharacterFSM.h"

namespace {

nlohmann::ordered_json Triple(const engine::Vec3& v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); }

nlohmann::ordered_json RacerSample(const Racer& racer, std::string_view state) {
    return {{"racer", std::string(racer.RacerName())},
            {"position", Triple(racer.transform().position())},
            {"form", std::string(ToString(racer.TypeHuman))},
            {"count", racer.HasIcon},
            {"state", std::string(state)}};
}

}  // namespace

void RaceTrace::Update() {
    const GameManager* game = GameManager::Instance();
    const LevelManager* level = game ? game->CurrentLevelManager() : nullptr;
    if (!level || !level->isStart) {
        level_ = level;
        racing_ = false;
        return;
    }
    // A new level, or the same one starting again after isStart was false, restarts the count. The
    // frame only announces the race, so the first sample comes a full interval later.
    if (level != level_ || !racing_) {
        level_ = level;
        racing_ = true;
        sinceSample_ = 0.0f;
        if (emit && level->HasTrack)
            emit("track", {{"min", Triple(level->TrackMin)}, {"max", Triple(level->TrackMax)}});
        return;
    }
    sinceSample_ += engine::Time::deltaTime;
    // The tolerance lets sixty frames of 1/60 s count as one second even if their float sum falls
    // just short.
    if (sinceSample_ + 1e-4f < kSampleSeconds) return;
    // Subtracting rather than zeroing carries the overshoot on: 1.02 s leaves 0.02. After a 2.5 s
    // frame, 1.5 s remain, so the next frame samples again.
    sinceSample_ -= kSampleSeconds;
    Sample(*level);
}

void RaceTrace::Sample(const LevelManager& level) const {
    if (!emit) return;
    nlohmann::ordered_json racers = nlohmann::ordered_json::array();
    if (const CharacterControll* hero = level.Player.Get())
        racers.push_back(RacerSample(*hero, ToString(hero->CharacterFSM->CurrentState())));
    // Handles whose bot no longer resolves are skipped, so the list can shrink during a race.
    for (const auto& handle : level.Bots)
        if (const BotControll* bot = handle.Get()) racers.push_back(RacerSample(*bot, ToString(bot->BotFSM->CurrentGameState())));
    emit("sample", {{"time", engine::Time::time}, {"racers", std::move(racers)}});
}
