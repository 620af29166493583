#pragma once
#include <vector>

#include "app/RaceView.h"
#include "engine/core/Math.h"

// The race strategy's head: from what it sees (RaceView) it decides, frame by frame, where
// the stick points. Per stage it picks a form whose ability passes one of the stage's lanes
// and the cheapest such lane; it takes that form's icon first, reaching it without touching an
// icon of another form; it then collects that form's icons until it holds what the lane costs
// and runs into the lane straight from in front, going round hazards on the way. A key lying
// close by is taken first.
class RacePlanner {
public:
    enum class Goal { Wait, Key, Icon, Lane, InLane };
    struct Decision {
        Goal goal = Goal::Wait;
        engine::Vec2 stick{0.0f};   // (horizontal, vertical), within the unit disc
        int form = 0;               // the form raced on this stage
        int lane = -1;              // index into RaceView::lanes; −1 when none
        engine::Vec2 target{0.0f};  // where it is heading (an icon, a lane's entry)
        engine::Vec2 waypoint{0.0f};  // the next point on the way there
    };

    // Margins, in metres: kept between the hero's body and what it steers round; how far
    // from a lane's middle the hero may be to run in; how far in front of a lane's volume the
    // hero lines up.
    static constexpr float kClearance = 0.3f;
    static constexpr float kLaneAlign = 0.35f;
    static constexpr float kLineUp = 1.2f;
    // A waiting key this close (metres) is taken on the way, before the stage's icons.
    static constexpr float kKeyDetour = 8.0f;

    // Forms it takes only when no other form gets it through (TypeHuman values).
    std::vector<int> lastResortForms;

    Decision Plan(const RaceView& view);

private:
    // Waypoints a way may take at most.
    static constexpr int kPathDepth = 3;

    // A way from `from` to `to` that keeps `extra` clear of `blockers`: straight, or through
    // up to kPathDepth − 1 waypoints; `waypoint` is the first point to head for and `length`
    // the way's. False when none was found (the straight way is given then).
    bool FindPath(engine::Vec2 from, engine::Vec2 to, const std::vector<RaceView::Obstacle>& blockers,
                  float extra, engine::Vec2& waypoint, float& length) const;
    bool FindPath(engine::Vec2 from, engine::Vec2 to, bool toIsGoal, const std::vector<RaceView::Obstacle>& blockers,
                  float extra, int depth, engine::Vec2& waypoint, float& length) const;
    // The straight way from a to b keeps `extra` clear of every blocker (or leads away from one
    // it starts close to; a goal b may lie close to one).
    bool Clear(engine::Vec2 a, engine::Vec2 b, const std::vector<RaceView::Obstacle>& blockers, float extra,
               bool bIsGoal) const;
    // The cheapest lane form `form` passes; −1 when none.
    int BestLane(const RaceView& view, int form) const;
    // Chooses the form and lane before the stage's first icon: sets decision and firstIcon_.
    bool ChooseFirstIcon(const RaceView& view, Decision& decision);
    void SteerToLane(const RaceView& view, Decision& decision);
    void SteerTo(const RaceView& view, engine::Vec2 target, const std::vector<RaceView::Obstacle>& blockers,
                 Decision& decision) const;

    std::vector<RaceView::Obstacle> blockers_;  // reused every frame
    // The ground's x limits of the frame being planned: waypoints stay within them.
    float groundMinX_ = -1e9f;
    float groundMaxX_ = 1e9f;
    int stage_ = 0;
    int lane_ = -1;  // kept from frame to frame while it stays the best choice
};
