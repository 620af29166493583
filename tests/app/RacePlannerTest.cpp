/*
 * Checks the race planner on hand-built snapshots of a race, with no game running. Each test takes
 * the basic stage, changes the fields it is about, and looks either at one decision or at a whole
 * path. For a path, the walking helper plans, moves the hero by the returned stick and plans again
 * on the changed snapshot, so the planner sees the results of its own steering. Positions are on
 * the ground plane: x runs across the lanes and the vector's y runs forward, which is why it is
 * compared with the lanes' entry z.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/RacePlanner.h"
#include "app/RaceView.h"
#include "framework/TypeHuman.h"
#include "framework/typeTrap.h"

namespace {

using engine::Vec2;

int Form(TypeHuman form) { return static_cast<int>(form); }
int Kind(typeTrap kind) { return static_cast<int>(kind); }

// The shipped pass table: entry k, the forms that cross lane kind k.
const std::vector<std::vector<int>> kPasses = {
    {Form(TypeHuman::Aqua_Man), Form(TypeHuman::King_Shark), Form(TypeHuman::Frozen_Man)},
    {Form(TypeHuman::Super_Man), Form(TypeHuman::Iron_Man), Form(TypeHuman::Doctor_Strange)},
    {Form(TypeHuman::Hulk), Form(TypeHuman::Rock_Man), Form(TypeHuman::Thor)},
    {Form(TypeHuman::Spider_Man), Form(TypeHuman::Bat_Man), Form(TypeHuman::Back_Panther)},
};

// At full stick (length 1) the hero covers 10 / 60, about 0.17 units, a frame, so a walk of 600
// frames allows 100 units of travel, far more than the 17 from the start line to the lanes.
constexpr float kHeroSpeed = 10.0f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kEntryZ = 20.0f;

// A stage like the first of level 1: a wall lane on the left, a water lane on the right, the
// hero on the start line.
RaceView Stage() {
    RaceView view;
    // The view keeps a pointer to the table, which therefore has to outlive it; the table is at
    // namespace scope for that.
    view.passes = &kPasses;
    view.canSteer = true;
    view.hero = Vec2(0.0f, 3.0f);
    view.maxIcons = 8;
    // Each lane is its kind, its centre x, its entry z and the icons it costs: 4 for the wall, 7
    // for the water. Both are within the 8 a racer may hold, so either lane can be paid for unless
    // a test changes that.
    view.lanes = {{Kind(typeTrap::Wall), -2.5f, kEntryZ, 4}, {Kind(typeTrap::Water), 2.5f, kEntryZ, 7}};
    view.offeredForms = {Form(TypeHuman::Hulk), Form(TypeHuman::Aqua_Man)};
    return view;
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Runs the planner frame by frame, moving the hero the way free steering does, until `done`
// holds or `frames` have passed; `each` sees every position.
template <class Done, class Each>
int Walk(RacePlanner& planner, RaceView& view, int frames, Done done, Each each) {
    // Returns the number of moves made before `done` held, 0 if it held at the start, and -1 when
    // the frames run out. `done` is asked before each move, so a goal reached by the very last
    // move still counts as -1. `each` runs after the move and may change the view, which the next
    // plan then sees.
    for (int i = 0; i < frames; ++i) {
        if (done(view)) return i;
        const RacePlanner::Decision d = planner.Plan(view);
        view.hero += d.stick * kHeroSpeed * kFrame;
        each(view);
    }
    return -1;
}

TEST(RacePlannerTest, TakesTheFormOfALaneItCanPayForFirstWithoutTouchingAnotherForm) {
    RaceView view = Stage();
    view.lanes[1].need = 9;  // more than the stage lets a racer hold: only the wall lane will do
    // The front row is all Aqua Man; Hulk icons lie behind it.
    for (float x = -5.0f; x <= 5.0f; x += 2.0f) view.shownIcons.push_back({Vec2(x, 6.0f), Form(TypeHuman::Aqua_Man)});
    // With the two added below, five Hulk icons are on show, enough for the wall lane's 4, but the
    // hero has to get past the Aqua Man row to reach them.
    for (float x = -5.0f; x <= 5.0f; x += 2.0f)
        view.shownIcons.push_back({Vec2(x, 8.2f), x < 0.0f ? Form(TypeHuman::Hulk) : Form(TypeHuman::Aqua_Man)});
    view.shownIcons.push_back({Vec2(-5.0f, 10.4f), Form(TypeHuman::Hulk)});
    view.shownIcons.push_back({Vec2(-3.0f, 10.4f), Form(TypeHuman::Hulk)});
    RacePlanner planner;
    const RacePlanner::Decision first = planner.Plan(view);
    EXPECT_EQ(first.goal, RacePlanner::Goal::Icon);
    EXPECT_EQ(first.form, Form(TypeHuman::Hulk));
    EXPECT_EQ(first.lane, 0);

    // Two circles touch when their centres are closer than the sum of their radii; the walk ends
    // at the first such contact with a Hulk icon.
    const float touch = view.iconRadius + view.heroRadius;
    float closestOther = 1e9f;
    const int frames = Walk(
        planner, view, 600,
        [&](const RaceView& v) {
            for (const RaceView::Icon& icon : v.shownIcons)
                if (icon.form == Form(TypeHuman::Hulk) && Distance(icon.position, v.hero) < touch) return true;
            return false;
        },
        [&](const RaceView& v) {
            for (const RaceView::Icon& icon : v.shownIcons)
                if (icon.form != Form(TypeHuman::Hulk)) closestOther = std::min(closestOther, Distance(icon.position, v.hero));
        });
    EXPECT_GE(frames, 0) << "no Hulk icon reached; the hero ended at " << view.hero.x << ", " << view.hero.y;
    EXPECT_GT(closestOther, touch);
}

TEST(RacePlannerTest, ALastResortFormIsTakenOnlyWhenNoOtherGetsThrough) {
    RaceView view = Stage();
    // The icons below match the costs exactly, four Bat Man for the high wall and seven Aqua Man
    // for the water, so both lanes can be paid for and only the preference decides.
    view.lanes = {{Kind(typeTrap::HighWall), -2.5f, kEntryZ, 4}, {Kind(typeTrap::Water), 2.5f, kEntryZ, 7}};
    view.offeredForms = {Form(TypeHuman::Bat_Man), Form(TypeHuman::Aqua_Man)};
    view.shownIcons = {{Vec2(0.0f, 6.0f), Form(TypeHuman::Bat_Man)},  {Vec2(2.0f, 6.0f), Form(TypeHuman::Bat_Man)},
                       {Vec2(-2.0f, 6.0f), Form(TypeHuman::Bat_Man)}, {Vec2(-4.0f, 6.0f), Form(TypeHuman::Bat_Man)},
                       {Vec2(4.0f, 8.0f), Form(TypeHuman::Aqua_Man)}, {Vec2(6.0f, 8.0f), Form(TypeHuman::Aqua_Man)},
                       {Vec2(4.0f, 10.0f), Form(TypeHuman::Aqua_Man)}, {Vec2(6.0f, 10.0f), Form(TypeHuman::Aqua_Man)},
                       {Vec2(4.0f, 12.0f), Form(TypeHuman::Aqua_Man)}, {Vec2(6.0f, 12.0f), Form(TypeHuman::Aqua_Man)},
                       {Vec2(4.0f, 14.0f), Form(TypeHuman::Aqua_Man)}};
    RacePlanner planner;
    EXPECT_EQ(planner.Plan(view).form, Form(TypeHuman::Bat_Man));  // nearer and cheaper
    planner.lastResortForms = {Form(TypeHuman::Bat_Man)};
    EXPECT_EQ(planner.Plan(view).form, Form(TypeHuman::Aqua_Man));
    // Without the water lane Aqua Man crosses nothing here, so the last-resort form has to be
    // taken after all.
    view.lanes.pop_back();  // the high wall is the only way
    EXPECT_EQ(planner.Plan(view).form, Form(TypeHuman::Bat_Man));
}

TEST(RacePlannerTest, CollectsItsFormsNearestIconUntilItHoldsTheLanesCost) {
    RaceView view = Stage();
    view.formChosen = true;
    view.form = Form(TypeHuman::Hulk);
    // Two short of the wall lane's 4, so the planner still has to collect.
    view.icons = 2;
    view.hero = Vec2(0.0f, 8.0f);
    // From the hero at (0, 8) the Hulk icons are 4 and about 1.4 away. The Aqua Man icon is
    // nearest at about 0.7, so picking by distance alone would give the wrong target.
    view.shownIcons = {{Vec2(4.0f, 8.0f), Form(TypeHuman::Hulk)},
                       {Vec2(-1.0f, 9.0f), Form(TypeHuman::Hulk)},
                       {Vec2(0.5f, 8.5f), Form(TypeHuman::Aqua_Man)}};  // other forms no longer matter
    RacePlanner planner;
    RacePlanner::Decision d = planner.Plan(view);
    EXPECT_EQ(d.goal, RacePlanner::Goal::Icon);
    EXPECT_EQ(d.target, Vec2(-1.0f, 9.0f));
    EXPECT_LT(d.stick.x, 0.0f);
    EXPECT_GT(d.stick.y, 0.0f);
    EXPECT_NEAR(std::hypot(d.stick.x, d.stick.y), 1.0f, 1e-5f);

    view.icons = 4;  // the wall lane's cost
    d = planner.Plan(view);
    EXPECT_EQ(d.goal, RacePlanner::Goal::Lane);
    EXPECT_EQ(d.lane, 0);
    // It lines up in front of the lane before it runs in, then runs straight in.
    const int frames = Walk(
        planner, view, 600, [](const RaceView& v) { return v.hero.y >= kEntryZ; },
        [&](const RaceView& v) {
            if (v.hero.y > kEntryZ - RacePlanner::kLineUp - v.heroRadius + 0.05f) {
                EXPECT_LT(std::abs(v.hero.x + 2.5f), RacePlanner::kLaneAlign + 0.05f) << "at z " << v.hero.y;
            }
        });
    EXPECT_GE(frames, 0);
}

TEST(RacePlannerTest, WalksRoundAHazardOnTheWay) {
    RaceView view = Stage();
    view.formChosen = true;
    view.form = Form(TypeHuman::Hulk);
    view.icons = 5;
    view.hero = Vec2(-2.5f, 8.0f);
    // The pond lies on the straight line from the hero to the lane and covers z 10.9 to 15.1, so
    // running straight in would cross its centre.
    const RaceView::Obstacle pond{Vec2(-2.5f, 13.0f), 2.1f};
    view.hazards = {pond};
    RacePlanner planner;
    float closest = 1e9f;
    const int frames = Walk(
        planner, view, 900, [](const RaceView& v) { return v.hero.y >= kEntryZ; },
        [&](const RaceView& v) { closest = std::min(closest, Distance(v.hero, pond.position)); });
    EXPECT_GE(frames, 0);
    EXPECT_GT(closest, pond.radius + view.heroRadius);
}

TEST(RacePlannerTest, GoesRoundAHazardByTheSideTheGroundHas) {
    // An outer lane with a pond in front of it: round its outer side would be past the side wall.
    RaceView view = Stage();
    // The pond below reaches from x -10.1 to -5.9, which leaves 0.9 between it and the ground's
    // edge at -11. The hero starts left of the pond's centre, so the blocked side is also the one
    // that looks shorter.
    view.lanes[0].x = -7.5f;
    view.groundMinX = -11.0f;
    view.groundMaxX = 11.0f;
    view.formChosen = true;
    view.form = Form(TypeHuman::Hulk);
    view.icons = 5;
    view.hero = Vec2(-9.5f, 8.0f);
    const RaceView::Obstacle pond{Vec2(-8.0f, 13.0f), 2.1f};
    view.hazards = {pond};
    RacePlanner planner;
    // The leftmost x the hero's centre can have without its circle crossing the ground's edge.
    const float inside = view.groundMinX + view.heroRadius;
    EXPECT_GT(planner.Plan(view).waypoint.x, inside);
    // The last position clear of the wall. A move past the edge is undone on both axes, so a
    // planner that keeps pushing into the wall gets no farther forward and the walk ends with -1.
    Vec2 before = view.hero;
    const int frames = Walk(
        planner, view, 900, [](const RaceView& v) { return v.hero.y >= kEntryZ; },
        [&](RaceView& v) {
            // Pushing into the side wall, the hero sticks to it.
            if (v.hero.x < inside) v.hero = before;
            before = v.hero;
        });
    EXPECT_GE(frames, 0);
}

TEST(RacePlannerTest, InALaneItHoldsForwardAndKeepsToTheMiddle) {
    RaceView view = Stage();
    view.formChosen = true;
    view.form = Form(TypeHuman::Hulk);
    view.inLane = true;
    // 4 units past the entry and 0.6 to the right of the lane's centre at -2.5, so the stick has
    // to lean left while still pointing mainly forward.
    view.hero = Vec2(-1.9f, 24.0f);
    const RacePlanner::Decision d = RacePlanner().Plan(view);
    EXPECT_EQ(d.goal, RacePlanner::Goal::InLane);
    EXPECT_EQ(d.lane, 0);
    EXPECT_LT(d.stick.x, 0.0f);
    EXPECT_GT(d.stick.y, 0.5f);
}

TEST(RacePlannerTest, AFormThatPassesNoLaneHereGoesToBeKnockedOutAtTheWall) {
    RaceView view = Stage();
    // The lanes are swapped and cost the same, and the hero stands midway between them, so the
    // expected lane 1 can only come from its being the wall. Human is in no row of the pass table.
    view.lanes = {{Kind(typeTrap::Water), -2.5f, kEntryZ, 4}, {Kind(typeTrap::Wall), 2.5f, kEntryZ, 4}};
    view.formChosen = true;
    view.form = Form(TypeHuman::Human);  // lost its icons on this stage
    const RacePlanner::Decision d = RacePlanner().Plan(view);
    EXPECT_EQ(d.goal, RacePlanner::Goal::Lane);
    EXPECT_EQ(d.lane, 1);
}

TEST(RacePlannerTest, WaitsWhenItCannotSteerOrNothingIsThereToTake) {
    RaceView view = Stage();
    // Hulk crosses the wall lane, so this icon is worth taking and only the lack of steering makes
    // the planner wait.
    view.shownIcons = {{Vec2(0.0f, 8.0f), Form(TypeHuman::Hulk)}};
    view.canSteer = false;
    RacePlanner planner;
    RacePlanner::Decision d = planner.Plan(view);
    EXPECT_EQ(d.goal, RacePlanner::Goal::Wait);
    EXPECT_EQ(d.stick, Vec2(0.0f));

    view.canSteer = true;
    view.shownIcons = {{Vec2(0.0f, 8.0f), Form(TypeHuman::Spider_Man)}};  // passes neither lane
    d = planner.Plan(view);
    EXPECT_EQ(d.goal, RacePlanner::Goal::Wait);
    EXPECT_EQ(d.stick, Vec2(0.0f));
}

// A key lying near the hero is fetched first, round the hazards; one farther off is left.
TEST(RacePlannerTest, FetchesAKeyNearItsPathBeforeTheIcons) {
    struct Case {
        Vec2 key;
        // The first key is about 4.3 from the hero at (0, 3). The second is straight ahead, one
        // unit beyond the detour limit, and stays out of range if that constant changes.
        bool fetched;
    } cases[] = {{Vec2(-4.0f, 4.5f), true}, {Vec2(0.0f, 3.0f + RacePlanner::kKeyDetour + 1.0f), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fetched);
        RaceView view = Stage();
        view.shownIcons.push_back({Vec2(3.0f, 6.0f), Form(TypeHuman::Hulk)});
        view.keyWaiting = true;
        view.key = c.key;
        // The straight line to the near key passes about a quarter of a unit from this hazard's
        // centre, so the hero has to swerve to reach the key.
        view.hazards.push_back({Vec2(-2.0f, 4.0f), 0.6f});
        RacePlanner planner;
        EXPECT_EQ(planner.Plan(view).goal, c.fetched ? RacePlanner::Goal::Key : RacePlanner::Goal::Icon);
        if (!c.fetched) continue;
        const float touch = view.heroRadius + 0.9f;
        float nearestHazard = 1e9f;
        const int frames = Walk(
            planner, view, 300, [&](const RaceView& v) { return Distance(v.hero, c.key) < touch; },
            [&](const RaceView& v) { nearestHazard = std::min(nearestHazard, Distance(v.hero, v.hazards[0].position)); });
        EXPECT_GE(frames, 0) << "reached the key";
        EXPECT_GT(nearestHazard, view.hazards[0].radius + view.heroRadius) << "went round the banana";
        // The key's position stays in the view; clearing the flag alone must send the planner back
        // to the Hulk icon.
        view.keyWaiting = false;  // taken
        EXPECT_EQ(planner.Plan(view).goal, RacePlanner::Goal::Icon);
    }
}

}  // namespace
