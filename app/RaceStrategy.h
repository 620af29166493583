#pragma once
#include <vector>

#include "app/AutoplayStrategy.h"
#include "app/DuelTapper.h"
#include "app/RacePlanner.h"
#include "app/RaceView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "obstacles/TrackKey.h"

// --autoplay race: a scripted player that races like a person. It looks at the level through
// the game's own objects (the level runtime, the hero, the stage's map segment with its icons
// and form tags, the lanes with their kinds and piece costs, the hazards and keys on the
// ground) and
// lets its planner point the stick. In the finale it boxes the boss through the tap button.
class RaceStrategy : public AutoplayStrategy {
public:
    void Race(LevelManager& level, engine::VirtualJoystick& stick) override;
    bool TapDuel(const UiController& screens) override;

    // What it saw and decided in its last frame.
    const RaceView& view() const { return view_; }
    const RacePlanner::Decision& decision() const { return decision_; }

    // The hero's pick-ups and hazards that set a racer back or knock it down.
    static constexpr const char* kAvoidTags[] = {"Banana", "Pond", "Wind", "SpeedDown"};

private:
    // Fills view_ from the level's objects.
    void Read(LevelManager& level);
    // Once a level: its hazards and the reach of its icons.
    void LearnLevel(LevelManager& level);

    RaceView view_;
    RacePlanner planner_;
    RacePlanner::Decision decision_;
    DuelTapper duel_;
    engine::Handle<LevelManager> level_;
    std::vector<engine::Handle<engine::GameObject>> hazards_;
    std::vector<engine::Handle<TrackKey>> keys_;
    std::vector<engine::GameObject*> found_;  // reused by LearnLevel
};
