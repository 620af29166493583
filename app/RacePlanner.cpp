#include "app/RacePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/typeTrap.h"

namespace {

using engine::Vec2;

constexpr float kNoScore = std::numeric_limits<float>::max();
// Metres of walking one more icon to collect is worth, when weighing forms against each other.
constexpr float kMetresPerIcon = 2.5f;
// A choice that cannot be paid for loses against any that can; a last-resort form against any
// other that can be paid for.
constexpr float kUnaffordable = 1000.0f;
constexpr float kLastResort = 500.0f;
// Extra room when stepping round something.
constexpr float kDetourRoom = 0.2f;

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    const float t = lengthSquared > 0.0f ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSquared, 0.0f, 1.0f)
                                         : 0.0f;
    const Vec2 closest = a + ab * t;
    return std::hypot(p.x - closest.x, p.y - closest.y);
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

Vec2 Toward(Vec2 from, Vec2 to) {
    const float length = Distance(from, to);
    if (length < 1e-4f) return Vec2(0.0f);
    return (to - from) / length;
}

// Inside the unit disc, as the stick holds it.
Vec2 OnStick(Vec2 v) {
    const float length = std::hypot(v.x, v.y);
    return length > 1.0f ? v / length : v;
}

}  // namespace

bool RacePlanner::Clear(Vec2 a, Vec2 b, const std::vector<RaceView::Obstacle>& blockers, float extra, bool bIsGoal) const {
    for (const RaceView::Obstacle& o : blockers) {
        const float reach = o.radius + extra;
        const float passing = DistanceToSegment(o.position, a, b);
        if (passing >= reach) continue;
        // Already close to it: the way may lead away from it, not nearer.
        const float start = Distance(a, o.position);
        if (start < reach && passing >= start - 1e-3f) continue;
        // The goal itself lies by it (a lane's line-up spot in a pond): there is no other way.
        if (bIsGoal && Distance(b, o.position) < reach) continue;
        return false;
    }
    return true;
}

bool RacePlanner::FindPath(Vec2 from, Vec2 to, const std::vector<RaceView::Obstacle>& blockers, float extra,
                           Vec2& waypoint, float& length) const {
    return FindPath(from, to, true, blockers, extra, kPathDepth, waypoint, length);
}

bool RacePlanner::FindPath(Vec2 from, Vec2 to, bool toIsGoal, const std::vector<RaceView::Obstacle>& blockers,
                           float extra, int depth, Vec2& waypoint, float& length) const {
    waypoint = to;
    length = Distance(from, to);
    if (Clear(from, to, blockers, extra, toIsGoal)) return true;
    if (depth <= 1) return false;
    const Vec2 along = Toward(from, to);
    const Vec2 side(-along.y, along.x);
    float best = kNoScore;
    auto consider = [&](Vec2 w) {
        // A way round beside the track's side walls is no way.
        if (w.x < groundMinX_ + extra || w.x > groundMaxX_ - extra) return;
        if (!Clear(w, to, blockers, extra, toIsGoal)) return;
        // The way to the waypoint may need a waypoint of its own.
        Vec2 first;
        float toW = 0.0f;
        if (!FindPath(from, w, false, blockers, extra, depth - 1, first, toW)) return;
        const float l = toW + Distance(w, to);
        if (l < best) {
            best = l;
            waypoint = first;
        }
    };
    // Beside each obstacle in the way.
    for (const RaceView::Obstacle& o : blockers) {
        const float reach = o.radius + extra;
        if (DistanceToSegment(o.position, from, to) >= reach) continue;
        consider(o.position + side * (reach + kDetourRoom));
        consider(o.position - side * (reach + kDetourRoom));
    }
    // Round a whole cluster (the icon field): in line with the target, outside the cluster.
    float minX = kNoScore, maxX = -kNoScore, minZ = kNoScore, maxZ = -kNoScore;
    for (const RaceView::Obstacle& o : blockers) {
        minX = std::min(minX, o.position.x - o.radius);
        maxX = std::max(maxX, o.position.x + o.radius);
        minZ = std::min(minZ, o.position.y - o.radius);
        maxZ = std::max(maxZ, o.position.y + o.radius);
    }
    if (!blockers.empty()) {
        const float out = extra + kDetourRoom;
        consider(Vec2(to.x, minZ - out));
        consider(Vec2(to.x, maxZ + out));
        consider(Vec2(minX - out, to.y));
        consider(Vec2(maxX + out, to.y));
    }
    if (best == kNoScore) return false;
    length = best;
    return true;
}

int RacePlanner::BestLane(const RaceView& view, int form) const {
    int best = -1;
    for (int i = 0; i < static_cast<int>(view.lanes.size()); ++i) {
        const RaceView::Lane& lane = view.lanes[static_cast<std::size_t>(i)];
        if (!view.Passes(form, lane.kind)) continue;
        // The cheapest; on a tie the first, so the choice holds still while the hero moves.
        if (best < 0 || lane.need < view.lanes[static_cast<std::size_t>(best)].need) best = i;
    }
    return best;
}

bool RacePlanner::ChooseFirstIcon(const RaceView& view, Decision& decision) {
    const float extra = view.heroRadius + kClearance;
    float bestScore = kNoScore;
    for (std::size_t f = 0; f < view.offeredForms.size(); ++f) {
        const int form = view.offeredForms[f];
        if (std::find(view.offeredForms.begin(), view.offeredForms.begin() + static_cast<std::ptrdiff_t>(f), form) !=
            view.offeredForms.begin() + static_cast<std::ptrdiff_t>(f))
            continue;  // two groups of one form
        const int lane = BestLane(view, form);
        if (lane < 0) continue;
        // Touching an icon of any other form first would make the hero that form.
        blockers_.assign(view.hazards.begin(), view.hazards.end());
        int shown = 0;
        for (const RaceView::Icon& icon : view.shownIcons) {
            if (icon.form == form) ++shown;
            else blockers_.push_back({icon.position, view.iconRadius});
        }
        if (shown == 0) continue;
        const int need = view.lanes[static_cast<std::size_t>(lane)].need;
        const int toCollect = std::max(0, need - (view.icons + 1));
        const bool affordable = toCollect <= shown - 1 && (view.maxIcons <= 0 || need <= view.maxIcons);
        const bool lastResort =
            std::find(lastResortForms.begin(), lastResortForms.end(), form) != lastResortForms.end();
        for (const RaceView::Icon& icon : view.shownIcons) {
            if (icon.form != form) continue;
            Vec2 waypoint;
            float length = 0.0f;
            const bool clear = FindPath(view.hero, icon.position, blockers_, extra, waypoint, length);
            const float score = (affordable ? 0.0f : kUnaffordable) + (clear ? 0.0f : kUnaffordable) +
                                (lastResort ? kLastResort : 0.0f) + kMetresPerIcon * static_cast<float>(toCollect) +
                                length;
            if (score < bestScore) {
                bestScore = score;
                decision.form = form;
                decision.lane = lane;
                decision.target = icon.position;
                decision.waypoint = waypoint;
            }
        }
    }
    if (bestScore == kNoScore) return false;
    decision.goal = Goal::Icon;
    decision.stick = Toward(view.hero, decision.waypoint);
    return true;
}

void RacePlanner::SteerTo(const RaceView& view, Vec2 target, const std::vector<RaceView::Obstacle>& blockers,
                          Decision& decision) const {
    float length = 0.0f;
    decision.target = target;
    FindPath(view.hero, target, blockers, view.heroRadius + kClearance, decision.waypoint, length);
    decision.stick = Toward(view.hero, decision.waypoint);
}

void RacePlanner::SteerToLane(const RaceView& view, Decision& decision) {
    const RaceView::Lane& lane = view.lanes[static_cast<std::size_t>(decision.lane)];
    decision.goal = Goal::Lane;
    // Line up in front of the lane's volume, clear of its neighbours, then run straight in.
    const float lineUpZ = lane.entryZ - kLineUp - view.heroRadius;
    const float offset = lane.x - view.hero.x;
    if (std::abs(offset) < kLaneAlign && view.hero.y >= lineUpZ - kLaneAlign) {
        decision.target = Vec2(lane.x, lane.entryZ);
        decision.waypoint = decision.target;
        decision.stick = OnStick(Vec2(std::clamp(offset * 3.0f, -1.0f, 1.0f), 1.0f));
        return;
    }
    SteerTo(view, Vec2(lane.x, lineUpZ), view.hazards, decision);
}

RacePlanner::Decision RacePlanner::Plan(const RaceView& view) {
    Decision decision;
    decision.form = view.form;
    groundMinX_ = view.groundMinX;
    groundMaxX_ = view.groundMaxX;
    if (!view.canSteer || view.lanes.empty()) return decision;

    if (view.inLane) {
        // The lane runs the hero forward; the stick keeps it in the lane's middle.
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < view.lanes.size(); ++i)
            if (std::abs(view.lanes[i].x - view.hero.x) < std::abs(view.lanes[nearest].x - view.hero.x)) nearest = i;
        decision.goal = Goal::InLane;
        decision.lane = static_cast<int>(nearest);
        decision.target = decision.waypoint = Vec2(view.lanes[nearest].x, view.hero.y);
        decision.stick = OnStick(Vec2(std::clamp((view.lanes[nearest].x - view.hero.x) * 2.0f, -1.0f, 1.0f), 1.0f));
        return decision;
    }

    if (view.keyWaiting && glm::distance(view.hero, view.key) < kKeyDetour) {
        decision.goal = Goal::Key;
        SteerTo(view, view.key, view.hazards, decision);
        return decision;
    }

    if (!view.formChosen) {
        ChooseFirstIcon(view, decision);
        return decision;
    }

    decision.lane = BestLane(view, view.form);
    if (decision.lane < 0) {
        // No lane here lets this form through (it lost its icons and is back to its base
        // form): be knocked out in one, and choose afresh after the respawn. A wall burns at
        // once.
        decision.lane = 0;
        for (std::size_t i = 0; i < view.lanes.size(); ++i)
            if (view.lanes[i].kind == static_cast<int>(typeTrap::Wall)) {
                decision.lane = static_cast<int>(i);
                break;
            }
        SteerToLane(view, decision);
        return decision;
    }
    int need = view.lanes[static_cast<std::size_t>(decision.lane)].need;
    if (view.maxIcons > 0) need = std::min(need, view.maxIcons);
    if (view.icons >= need) {
        SteerToLane(view, decision);
        return decision;
    }

    // Collect: the nearest icon of the form, round the hazards.
    const float extra = view.heroRadius + kClearance;
    float best = kNoScore;
    for (const RaceView::Icon& icon : view.shownIcons) {
        if (icon.form != view.form) continue;
        Vec2 waypoint;
        float length = 0.0f;
        const bool clear = FindPath(view.hero, icon.position, view.hazards, extra, waypoint, length);
        const float score = length + (clear ? 0.0f : kUnaffordable);
        if (score < best) {
            best = score;
            decision.target = icon.position;
            decision.waypoint = waypoint;
        }
    }
    if (best != kNoScore) {
        decision.goal = Goal::Icon;
        decision.stick = Toward(view.hero, decision.waypoint);
    }
    // Otherwise none is shown: wait for the icons others pay to come back.
    return decision;
}
