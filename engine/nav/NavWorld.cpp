/*
 * Moves all agents with one Detour crowd, built over the mesh of a single active surface. Surfaces
 * report new meshes here, and each switch throws the crowd away, builds another and puts the
 * agents back with their destinations. An agent's crowd index means something only while placed_
 * is true and the same crowd lives. Every frame AfterUpdate takes in transforms moved by code,
 * sets braking speeds, steps the crowd and writes the results back to the transforms. Point and
 * path queries need just the mesh, not the crowd.
 */
#include "engine/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/detail/NavMeshData.h"
#include "engine/nav/NavSurface.h"

namespace engine {

using nav_detail::NavMeshData;

namespace {

// Memory from dtAllocCrowd has to go back through dtFreeCrowd, not through delete.
struct CrowdFree {
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

// Agents this close to the end of their path have arrived (when stoppingDistance is 0).
constexpr float kArrival = 0.05f;
constexpr int kMinCapacity = 64;
// Within this many radii of its goal an agent no longer keeps its distance from neighbours.
constexpr float kSettleRadii = 4.0f;

Vec3 ToVec(const float* v) { return Vec3(v[0], v[1], v[2]); }

// Half sizes of the box searched for a mesh point. Radius 0.5 and height 2 give 1 m to each side
// and 2 m up and down; radius 0.8 widens the sides to 1.6 m.
Vec3 PlacementExtents(const NavAgentSettings& s) {
    const float side = std::max(1.0f, s.radius * 2.0f);
    return Vec3(side, std::max(2.0f, s.height), side);
}

// Translates settings into crowd parameters at full speed. The lower bounds guard against values
// set by code; AfterUpdate puts its braking speed on top of this result.
dtCrowdAgentParams ParamsOf(const NavAgentSettings& s) {
    dtCrowdAgentParams p{};
    p.radius = std::max(s.radius, 0.01f);
    p.height = std::max(s.height, 0.01f);
    p.maxAcceleration = std::max(s.acceleration, 0.0f);
    p.maxSpeed = std::max(s.speed, 0.0f);
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (s.obstacleAvoidance) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        // At radius 0.5, neighbours within 6 m are seen. The weight below runs from 1.0 at
        // priority 0 through about 2.0 at 50 to 3.0 at 99.
        p.collisionQueryRange = p.radius * 12.0f;
        // The crowd has no priorities: a more important agent (lower value) steers away less.
        p.separationWeight = 2.0f * (0.5f + std::clamp(s.avoidancePriority, 0, 99) / 99.0f);
    } else {
        // Sees no neighbours: neither avoids nor pushes.
        p.collisionQueryRange = 0.001f;
        p.separationWeight = 0.0f;
    }
    // Selects one of the four avoidance sets that InitCrowd stores under the same numbers.
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(s.avoidanceQuality, 0, 3));
    p.queryFilterType = 0;
    return p;
}

}  // namespace

// The crowd is owned, while the mesh belongs to the active surface. Capacity and maxRadius record
// what the crowd was initialised with; going beyond either takes a new crowd.
struct NavWorld::Impl {
    std::unique_ptr<dtCrowd, CrowdFree> crowd;
    NavMeshData* mesh = nullptr;
    int capacity = 0;
    float maxRadius = 0.0f;
};

NavWorld::NavWorld() : impl_(std::make_unique<Impl>()) {}

NavWorld::~NavWorld() {
    // Agents may outlive the world: cut their links first.
    for (NavAgent* a : agents_) {
        a->world_ = nullptr;
        a->placed_ = false;
        a->crowdIndex_ = -1;
    }
    impl_->crowd.reset();
}

bool NavWorld::hasNavMesh() const { return impl_->mesh != nullptr; }

// ---- Surfaces ----

void NavWorld::AddSurface(NavSurface& surface) {
    if (std::find(surfaces_.begin(), surfaces_.end(), &surface) == surfaces_.end()) surfaces_.push_back(&surface);
    // A surface enabled again with its mesh still there becomes the active one at once.
    if (surface.hasNavMesh()) SurfaceBuilt(surface);
}

void NavWorld::RemoveSurface(NavSurface& surface) {
    auto it = std::find(surfaces_.begin(), surfaces_.end(), &surface);
    // A surface that is not listed is ignored, so it can be withdrawn on disable and once more on
    // destruction.
    if (it == surfaces_.end()) return;
    surfaces_.erase(it);
    if (active_ != &surface) return;
    // Fall back on the most recent other surface with a mesh.
    NavSurface* next = nullptr;
    for (auto r = surfaces_.rbegin(); r != surfaces_.rend() && !next; ++r)
        if ((*r)->hasNavMesh()) next = *r;
    UseSurface(next);
}

void NavWorld::SurfaceBuilt(NavSurface& surface) {
    auto it = std::find(surfaces_.begin(), surfaces_.end(), &surface);
    if (it == surfaces_.end()) return;
    // Moving the surface to the end keeps the latest build last, which is the order RemoveSurface
    // searches backwards.
    surfaces_.erase(it);
    surfaces_.push_back(&surface);
    UseSurface(&surface);
}

// Agents leave first, then the crowd is freed, and only then is the mesh forgotten, because the
// crowd works on that mesh. With null, agents stay off the mesh but keep pathActive_ and their
// destination, so a later surface can resume their trips.
void NavWorld::UseSurface(NavSurface* surface) {
    for (NavAgent* a : agents_) Unplace(*a);
    impl_->crowd.reset();
    impl_->mesh = nullptr;
    active_ = surface && surface->navMeshData() ? surface : nullptr;
    if (!active_) return;
    impl_->mesh = active_->navMeshData();
    InitCrowd();
}

// All agents must be unplaced before this: TryPlace skips placed ones, which would carry slots of
// the old crowd into the new one.
void NavWorld::InitCrowd() {
    Impl& m = *impl_;
    m.crowd.reset();
    if (!m.mesh) return;
    // Doubles until there is room for twice the agents: 32 agents fit 64 slots, 33 lead to 128.
    // The spare slots let agents join without a rebuild each time.
    m.capacity = kMinCapacity;
    while (m.capacity < static_cast<int>(agents_.size()) * 2) m.capacity *= 2;
    m.maxRadius = 1.0f;
    for (const NavAgent* a : agents_) m.maxRadius = std::max(m.maxRadius, a->settings_.radius);
    m.crowd.reset(dtAllocCrowd());
    // If this fails there is no crowd and nobody moves, but the mesh stays set and queries still
    // answer.
    if (!m.crowd || !m.crowd->init(m.capacity, m.maxRadius, m.mesh->mesh.get())) {
        m.crowd.reset();
        return;
    }
    // Avoidance qualities 0 … 3: more velocity samples, better choices.
    const int divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
    // Starts from a copy of set 0, so fields not assigned in the loop keep the crowd's own values.
    dtObstacleAvoidanceParams params = *m.crowd->getObstacleAvoidanceParams(0);
    for (int q = 0; q < 4; ++q) {
        params.velBias = 0.5f;
        params.adaptiveDivs = static_cast<unsigned char>(divs[q]);
        params.adaptiveRings = static_cast<unsigned char>(rings[q]);
        params.adaptiveDepth = static_cast<unsigned char>(depth[q]);
        m.crowd->setObstacleAvoidanceParams(q, &params);
    }
    ReplaceAll();
}

void NavWorld::ReplaceAll() {
    // In serial order, so crowd slots are handed out the same way every run.
    for (NavAgent* a : agents_) {
        if (!a->isActiveAndEnabled()) continue;
        // An agent with no mesh near its transform stays off it and keeps its pathActive_ flag for
        // another try with the next crowd.
        if (!TryPlace(*a, a->transform().position())) continue;
        if (!a->pathActive_) continue;
        Vec3 point;
        std::uint64_t ref = 0;
        // Polygon references belong to one mesh, so the destination is looked up again; if nothing
        // is near it any more, the path is dropped.
        if (FindNearest(a->destination_, Vec3(2.0f, 4.0f, 2.0f), point, ref)) {
            a->destination_ = point;
            a->destinationRef_ = ref;
            RequestMove(*a);
        } else {
            a->pathActive_ = false;
        }
    }
}

// ---- Agents ----

void NavWorld::AddAgent(NavAgent& agent) {
    if (agent.world_ == this) return;
    agent.world_ = this;
    agent.serial_ = nextSerial_++;
    agent.placed_ = false;
    agent.crowdIndex_ = -1;
    agent.pathActive_ = false;
    agent.velocity_ = Vec3(0.0f);
    // Listed before the crowd is looked at, since InitCrowd sizes the crowd and places agents from
    // this list.
    agents_.push_back(&agent);
    Impl& m = *impl_;
    if (!m.crowd) return;
    // With 64 slots, the 65th agent triggers a rebuild to 256, the first doubling that reaches
    // 130.
    if (static_cast<int>(agents_.size()) > m.capacity || agent.settings_.radius > m.maxRadius) {
        // Outgrown: a bigger crowd, everyone placed again where they stand.
        for (NavAgent* a : agents_) Unplace(*a);
        InitCrowd();
        return;
    }
    TryPlace(agent, agent.transform().position());
}

void NavWorld::RemoveAgent(NavAgent& agent) {
    // Comes first, while the slot number is still known, so the slot is given back to the crowd.
    Unplace(agent);
    std::erase(agents_, &agent);
    agent.world_ = nullptr;
    agent.pathActive_ = false;
}

bool NavWorld::FindNearest(const Vec3& at, const Vec3& halfExtents, Vec3& point, std::uint64_t& ref) const {
    const NavMeshData* mesh = impl_->mesh;
    if (!mesh) return false;
    dtPolyRef found = 0;
    float nearest[3];
    const float center[3] = {at.x, at.y, at.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    // The query can succeed without finding a polygon in the box; found is then 0, which counts as
    // a miss. The outputs are left alone on failure.
    if (dtStatusFailed(mesh->query->findNearestPoly(center, extents, &mesh->filter, &found, nearest)) || !found)
        return false;
    point = ToVec(nearest);
    ref = found;
    return true;
}

bool NavWorld::TryPlace(NavAgent& agent, const Vec3& at) {
    Impl& m = *impl_;
    // An agent already placed is reported as placed without being moved, so callers that want a
    // new position must call Unplace first.
    if (!m.crowd || agent.placed_) return agent.placed_;
    Vec3 point;
    std::uint64_t ref = 0;
    if (!FindNearest(at, PlacementExtents(agent.settings_), point, ref)) return false;
    const dtCrowdAgentParams params = ParamsOf(agent.settings_);
    const float pos[3] = {point.x, point.y, point.z};
    const int index = m.crowd->addAgent(pos, &params);
    // A negative index means that the crowd has no free slot.
    if (index < 0) return false;
    agent.crowdIndex_ = index;
    agent.placed_ = true;
    agent.warnedOffMesh_ = false;
    agent.velocity_ = Vec3(0.0f);
    agent.transform().SetPosition(point);
    // Read back instead of copying point: AfterUpdate compares exactly, and any rounding inside
    // the transform would look like a move by code.
    agent.lastWritten_ = agent.transform().position();
    return true;
}

// Gives the crowd slot back but leaves the path flag and destination, which let callers place the
// agent again and carry on.
void NavWorld::Unplace(NavAgent& agent) {
    if (agent.placed_ && impl_->crowd && agent.crowdIndex_ >= 0) impl_->crowd->removeAgent(agent.crowdIndex_);
    agent.placed_ = false;
    agent.crowdIndex_ = -1;
    agent.velocity_ = Vec3(0.0f);
}

bool NavWorld::Warp(NavAgent& agent, const Vec3& at) {
    Vec3 point;
    std::uint64_t ref = 0;
    // The new spot is found before anything is given up, so a failed warp leaves agent and path as
    // they were.
    if (!impl_->crowd || !FindNearest(at, PlacementExtents(agent.settings_), point, ref)) return false;
    agent.pathActive_ = false;
    Unplace(agent);
    return TryPlace(agent, point);
}

bool NavWorld::RequestMove(NavAgent& agent) {
    if (!agent.placed_ || !impl_->crowd) return false;
    if (agent.stopped_) return true;  // kept for when it resumes
    const float pos[3] = {agent.destination_.x, agent.destination_.y, agent.destination_.z};
    // True means only that the request was accepted. The path is searched during later crowd
    // updates, and AfterUpdate sees it if that fails. The destination and its reference must come
    // from the current mesh.
    return impl_->crowd->requestMoveTarget(agent.crowdIndex_, static_cast<dtPolyRef>(agent.destinationRef_), pos);
}

void NavWorld::StopMove(NavAgent& agent) {
    if (agent.placed_ && impl_->crowd) impl_->crowd->resetMoveTarget(agent.crowdIndex_);
}

void NavWorld::PushParams(NavAgent& agent) {
    Impl& m = *impl_;
    if (!agent.placed_ || !m.crowd) return;
    // The crowd was initialised for a largest radius, so a bigger agent needs a new crowd; placing
    // everyone again passes on the changed settings too.
    if (agent.settings_.radius > m.maxRadius) {
        for (NavAgent* a : agents_) Unplace(*a);
        InitCrowd();
        return;
    }
    const dtCrowdAgentParams params = ParamsOf(agent.settings_);
    m.crowd->updateAgentParameters(agent.crowdIndex_, &params);
}

bool NavWorld::IsPathPending(const NavAgent& agent) const {
    if (!agent.placed_ || !impl_->crowd) return false;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.crowdIndex_);
    // From the request until a path is ready, the target passes through these states.
    return ag && (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                  ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                  ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

float NavWorld::RemainingDistance(const NavAgent& agent) const {
    if (!agent.placed_ || !agent.pathActive_ || !impl_->crowd) {
        // Off the mesh there are no corners to follow, so the straight distance stands in while a
        // destination is kept.
        return agent.pathActive_ ? glm::distance(agent.transform().position(), agent.destination_) : 0.0f;
    }
    const dtCrowdAgent* ag = impl_->crowd->getAgent(agent.crowdIndex_);
    Vec3 at = ToVec(ag->npos);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0) return glm::distance(at, agent.destination_);
    float d = 0.0f;
    // Adds up the legs from corner to corner: from (0,0,0) over (3,0,0) to (3,0,4) is 3 + 4 = 7,
    // where the straight line would give 5.
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vec3 corner = ToVec(&ag->cornerVerts[i * 3]);
        d += glm::distance(at, corner);
        at = corner;
    }
    // Beyond the corners the crowd looks ahead to, the rest is estimated in a straight line.
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) d += glm::distance(at, agent.destination_);
    return d;
}

// ---- Frame ----

void NavWorld::AfterUpdate() {
    Impl& m = *impl_;
    if (!m.crowd) return;
    const float dt = Time::deltaTime;
    // With time standing still nothing is touched; a move by code is noticed in the next frame
    // that has time, because lastWritten_ is unchanged.
    if (dt <= 0.0f) return;
    for (NavAgent* a : agents_) {
        if (!a->placed_) continue;
        // Moved by code since the last frame: stand it there, keeping its path and its speed
        // (a physics body writing its pose back every step must not hold the agent at rest).
        const Vec3 pos = a->transform().position();
        if (pos == a->lastWritten_) continue;
        const dtCrowdAgent* before = m.crowd->getAgent(a->crowdIndex_);
        // Copied out before Unplace, because the slot that before points to may be handed out
        // again, and a newly added agent starts at rest.
        float vel[3], dvel[3];
        dtVcopy(vel, before->vel);
        dtVcopy(dvel, before->dvel);
        Unplace(*a);
        // Without a mesh near the new position the agent drops off the mesh, and its transform
        // stays where the code put it.
        if (!TryPlace(*a, pos)) continue;
        // The new slot knows no target, so the move has to be requested again.
        if (a->pathActive_) RequestMove(*a);
        dtCrowdAgent* after = m.crowd->getEditableAgent(a->crowdIndex_);
        dtVcopy(after->vel, vel);
        dtVcopy(after->dvel, dvel);
        dtVcopy(after->nvel, dvel);
    }
    for (NavAgent* a : agents_) {
        if (!a->placed_ || !a->pathActive_ || a->stopped_) continue;
        // Brakes so as to halt at the stopping distance (the crowd alone would overshoot).
        const dtCrowdAgent* ag = m.crowd->getAgent(a->crowdIndex_);
        float cap = a->settings_.speed;
        bool settling = false;
        // Braking starts only once the corners reach the end of the path; before that the distance
        // left is an estimate.
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->ncorners > 0 &&
            (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
            const float left = std::max(0.0f, RemainingDistance(*a) - a->settings_.stoppingDistance);
            // The speed from which the agent can still stop in the distance left, v = sqrt(2 * a *
            // d). At 8 m/s² and 0.25 m left that is 2 m/s; at 1 m it is 4, so a speed setting of
            // 3.5 holds.
            cap = std::min(cap, std::sqrt(2.0f * a->settings_.acceleration * left));
            settling = left < kSettleRadii * a->settings_.radius;
        }
        // Slowing down for its goal, an agent's push away from its neighbours would outweigh
        // the goal's pull and hold it short of the goal for good: it stops keeping its distance.
        const bool separating = (ag->params.updateFlags & DT_CROWD_SEPARATION) != 0;
        const bool wantsSeparation = a->settings_.obstacleAvoidance && !settling;
        // Parameters are sent only when something differs, which also restores full speed and
        // separation when the agent is no longer near its goal.
        if (cap != ag->params.maxSpeed || separating != wantsSeparation) {
            dtCrowdAgentParams params = ParamsOf(a->settings_);
            params.maxSpeed = cap;
            if (!wantsSeparation) params.updateFlags &= ~DT_CROWD_SEPARATION;
            m.crowd->updateAgentParameters(a->crowdIndex_, &params);
        }
    }
    // Runs after speeds and positions are set and before results are read, so the step works with
    // this frame's values.
    m.crowd->update(dt, nullptr);
    for (NavAgent* a : agents_) {
        if (!a->placed_) continue;
        const dtCrowdAgent* ag = m.crowd->getAgent(a->crowdIndex_);
        Transform& t = a->transform();
        t.SetPosition(ToVec(ag->npos));
        a->lastWritten_ = t.position();
        a->velocity_ = ToVec(ag->vel);
        // Height is left out so that agents stay upright on slopes. Almost no movement gives no
        // usable direction and leaves the rotation alone. At 120 degrees/s and a 1/60 s frame, the
        // turn is at most 2 degrees.
        const Vec3 flat(a->velocity_.x, 0.0f, a->velocity_.z);
        if (a->settings_.updateRotation && glm::length(flat) > 1e-3f)
            t.SetRotation(RotateTowards(t.rotation(), LookRotation(flat), a->settings_.angularSpeed * dt));
        if (!a->pathActive_ || a->stopped_) continue;
        // No path could be found or kept, so the agent stops counting as under way.
        if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            a->pathActive_ = false;
            continue;
        }
        if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0) continue;
        // While corners are still missing, the straight estimate could look short across a wall
        // and end the trip too early.
        if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) continue;
        // With a stopping distance of 0 the agent arrives within 0.051 m. The margin matters
        // because braking brings it ever more slowly toward the exact distance.
        if (RemainingDistance(*a) <= std::max(a->settings_.stoppingDistance, kArrival) + 1e-3f) {
            m.crowd->resetMoveTarget(a->crowdIndex_);
            a->pathActive_ = false;
            PushParams(*a);  // full speed for the next trip
        }
    }
}

// ---- Queries ----

bool NavWorld::SamplePosition(const Vec3& position, float maxDistance, Vec3& hit) const {
    // Written this way round so that NaN is refused along with zero and negative distances.
    if (!(maxDistance > 0.0f)) return false;
    Vec3 point;
    std::uint64_t ref = 0;
    if (!FindNearest(position, Vec3(maxDistance), point, ref)) return false;
    // The search covers a box, whose corners lie outside the sphere: at a distance of 2, a point
    // offset by (2,0,2) is 2.83 away and is rejected.
    if (glm::distance(point, position) > maxDistance) return false;
    hit = point;
    return true;
}

bool NavWorld::CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
    const NavMeshData* mesh = impl_->mesh;
    if (!mesh) return false;
    Vec3 start, end;
    std::uint64_t startRef = 0, endRef = 0;
    const Vec3 reach(2.0f, 4.0f, 2.0f);
    if (!FindNearest(from, reach, start, startRef) || !FindNearest(to, reach, end, endRef)) return false;
    constexpr int kMaxPolys = 512;
    dtPolyRef polys[kMaxPolys];
    int count = 0;
    const float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
    // For a goal that cannot be reached, Detour returns a path to the closest polygon it found.
    // Comparing the last polygon with the goal's turns this into false, and likewise a route cut
    // off at 512 polygons.
    if (dtStatusFailed(mesh->query->findPath(static_cast<dtPolyRef>(startRef), static_cast<dtPolyRef>(endRef), s, e,
                                             &mesh->filter, polys, &count, kMaxPolys)) ||
        count == 0 || polys[count - 1] != static_cast<dtPolyRef>(endRef))
        return false;
    float straight[kMaxPolys * 3];
    unsigned char flags[kMaxPolys];
    dtPolyRef refs[kMaxPolys];
    int n = 0;
    if (dtStatusFailed(mesh->query->findStraightPath(s, e, polys, count, straight, flags, refs, &n, kMaxPolys)))
        return false;
    // Emptied only now, so the caller's list survives a failed search. The result includes the
    // start and end points as placed on the mesh.
    corners.clear();
    for (int i = 0; i < n; ++i) corners.push_back(ToVec(&straight[i * 3]));
    return true;
}

}  // namespace engine
