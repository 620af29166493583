/*
 * Holds an agent's settings, destination and path flags, and passes movement requests to the
 * NavWorld. Enabling adds the agent to the world; disabling, destroying and destruction all go
 * through Leave. Setters work without a world and just store their value, while movement also
 * needs the agent to be placed on the mesh.
 */
#include "engine/nav/NavAgent.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavWorld.h"

namespace engine {

NavAgent::NavAgent(const NavAgentSettings& settings) : settings_(settings) {}

// A clone keeps the settings and starts off the mesh, without a path.
NavAgent::NavAgent(const NavAgent& other) : Component(other), settings_(other.settings_) {}

NavAgent::~NavAgent() { Leave(); }

void NavAgent::OnEnable() { Engine::Get().System<NavWorld>().AddAgent(*this); }

void NavAgent::OnDisable() { Leave(); }

void NavAgent::OnDestroy() { Leave(); }

// Can be called more than once in an agent's life, and does nothing while world_ is null.
void NavAgent::Leave() {
    if (world_) world_->RemoveAgent(*this);
}

void NavAgent::ParamsChanged() {
    if (world_) world_->PushParams(*this);
}

void NavAgent::SetSettings(const NavAgentSettings& settings) {
    settings_ = settings;
    ParamsChanged();
}

void NavAgent::SetSpeed(float speed) {
    settings_.speed = std::max(speed, 0.0f);
    ParamsChanged();
}

void NavAgent::SetAcceleration(float acceleration) {
    settings_.acceleration = std::max(acceleration, 0.0f);
    ParamsChanged();
}

void NavAgent::SetAngularSpeed(float degreesPerSecond) { settings_.angularSpeed = std::max(degreesPerSecond, 0.0f); }

void NavAgent::SetStoppingDistance(float distance) { settings_.stoppingDistance = std::max(distance, 0.0f); }

// Each of the two refusals is logged once per agent, so a call repeated every frame does not flood
// the log. If no mesh point is found near the target, the previous destination stays as it was.
bool NavAgent::SetDestination(const Vec3& target) {
    if (!world_ || !isActiveAndEnabled()) {
        if (!warnedDisabled_)
            Log::Warning("NavAgent '" + gameObject().name() + "': SetDestination ignored, the agent is disabled");
        warnedDisabled_ = true;
        return false;
    }
    if (!placed_) {
        if (!warnedOffMesh_)
            Log::Warning("NavAgent '" + gameObject().name() + "': SetDestination ignored, the agent is not on a navigation mesh");
        warnedOffMesh_ = true;
        return false;
    }
    Vec3 point;
    std::uint64_t ref = 0;
    // The search grows with the agent but has a floor: a radius of 0.5 gives 2, a radius of 1
    // gives 4.
    const float reach = std::max(2.0f, settings_.radius * 4.0f);
    if (!world_->FindNearest(target, Vec3(reach, std::max(4.0f, settings_.height * 2.0f), reach), point, ref))
        return false;
    destination_ = point;
    destinationRef_ = ref;
    pathActive_ = true;
    return world_->RequestMove(*this);
}

// Stopping keeps pathActive_ and the destination, so resuming asks for the same move again.
// ResetPath clears the flag, and nothing resumes after it.
void NavAgent::SetStopped(bool stopped) {
    if (stopped_ == stopped) return;
    stopped_ = stopped;
    if (!world_ || !placed_) return;
    if (stopped) world_->StopMove(*this);
    else if (pathActive_) world_->RequestMove(*this);
}

void NavAgent::ResetPath() {
    pathActive_ = false;
    if (world_ && placed_) world_->StopMove(*this);
}

bool NavAgent::Warp(const Vec3& position) {
    if (!world_ || !isActiveAndEnabled()) return false;
    return world_->Warp(*this, position);
}

// Without a world this is 0, so 0 alone does not prove arrival.
float NavAgent::remainingDistance() const { return world_ ? world_->RemainingDistance(*this) : 0.0f; }

bool NavAgent::pathPending() const {
    return world_ && placed_ && pathActive_ && !stopped_ && world_->IsPathPending(*this);
}

// A stopped agent is never pending, so it still counts as having its path.
bool NavAgent::hasPath() const { return placed_ && pathActive_ && !pathPending(); }

}  // namespace engine
