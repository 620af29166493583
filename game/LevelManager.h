#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/LevelResult.h"
#include "game/Point.h"

namespace engine {
class NavSurface;
}

class BossControll;
class BotControll;
class CharacterControll;
class DataGame;
class MapControll;
class MapEndControll;
class WallEndGame;

// The root of a loaded level: announces the level to the game controller, creates the hero
// and the bots at their start slots, initialises the map segments, starts the race, holds
// its result, places winner and losers, and requests in-race interstitials on a timer.
class LevelManager : public engine::Component {
public:
    // --- Settings (level content) ---
    // The tuning catalogue (shared by the whole run; the controller tunes it per level).
    std::shared_ptr<::DataGame> DataGame;
    // Entry lv − 1: the height (y) and depth (z) of stage lv's start/respawn line.
    std::vector<engine::Vec3> position_Spawn;
    // Lateral extent (x) of the start/respawn line.
    float min_X_Sqawn = 0.0f;
    float max_X_Sqawn = 0.0f;
    // Racers, hero included (kMinRacers … kMaxRacers), and the hero's slot among them.
    static constexpr int kMinRacers = 2;
    static constexpr int kMaxRacers = 12;
    int number_player = 0;
    int STT_Player = 0;
    // Entry lv − 1: the map segment of stage lv.
    std::vector<engine::Handle<MapControll>> MapControlls;
    // Entry lv − 1: the obstacle lanes of stage lv.
    std::vector<Point> TrapControlls;
    // Number of stages; leaving stage Lv_Max leads to the finale.
    int Lv_Max = 0;
    engine::Handle<::MapEndControll> MapEndControll;
    engine::Handle<::WallEndGame> WallEndGame;
    engine::Handle<BossControll> Boss;
    // The walkable surface the bots navigate on.
    engine::Handle<engine::NavSurface> NavSurface;
    int number_Map = 0;

    // --- Run-time state ---
    LevelResult Result = LevelResult::NotDecided;
    engine::Handle<CharacterControll> Player;
    // In slot order.
    std::vector<engine::Handle<BotControll>> Bots;
    // The race has started (the settings screen reads it).
    bool isStart = false;
    // The in-race interstitial timer runs (from the race start until the level unloads).
    bool isShowAds = false;
    float AmuontTimeShowAds = 0.0f;
    float timeShowAds = 0.0f;

    LevelResult CheckGameResult() const { return Result; }
    // The box around the level's static solid volumes (floors, walls, barriers, pits), measured
    // when the level starts. A racer beside it or below it has left the track.
    engine::Vec3 TrackMin{0.0f};
    engine::Vec3 TrackMax{0.0f};
    bool HasTrack = false;
    void MeasureTrack();
    bool OnTrack(const engine::Vec3& position) const;
    // The in-game state's entry: steering on, race framing, racers go.
    virtual void StartLevel();
    // The race is decided: steering off, the result kept, the end screen 0.5 s later.
    void EndGame(LevelResult result);
    // The hero reached the finale or won: every bot plays a losing pose.
    void PlayerWin(CharacterControll& hero);
    // A bot reached the finish first: it wins, the camera follows it, everybody else loses.
    void BotWin(BotControll& bot);
    // After a revive video: the race is undecided again.
    void Revive();

    // Start/respawn position of slot STT on stage lv (1 … number of stages).
    engine::Vec3 GetPositonSqawn_Lv(int lv, int STT) const;
    // Finish-area placements by slot: the same x and y, differing only in z.
    engine::Vec3 Position_Win(int stt) const;
    engine::Vec3 Position_Lose(int stt) const;

    void First_Sqawn_Player();
    // Rebuilds the walkable surface; no step of the game calls it.
    void BuildNavmesh();
    void Random_Map_And_Bridge() {}
    void SetUpLevelEnvironment() { Result = LevelResult::NotDecided; }
    void ResetLevelState() { Result = LevelResult::NotDecided; }

private:
    // Once, after the level scene has loaded: announce, spawn, initialise, lobby framing.
    void Start() override;
    // The in-race interstitial timer, in scaled time.
    void Update() override;

    void OnStart();
    // x of slot stt on a line from minX (slot 0) to maxX (last slot).
    float SlotX(float minX, float maxX, int stt) const;
};
