#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavWorld;

// Spawn settings of a NavAgent; maps one to one onto its JSON fields.
struct NavAgentSettings {
    float speed = 3.5f;          // m/s
    float acceleration = 8.0f;   // m/s²
    float angularSpeed = 120.0f; // degrees/s, turning toward the direction of travel
    float radius = 0.5f;
    float height = 2.0f;
    float stoppingDistance = 0.0f;  // arrives this close to the destination
    bool obstacleAvoidance = true;  // steer around other agents
    int avoidanceQuality = 3;       // 0 (cheap) … 3 (best)
    int avoidancePriority = 50;     // 0 most important … 99 least: how little it gives way
    bool updateRotation = true;
};

// Walks its object over the navigation mesh of the current NavSurface: placed onto the mesh
// when enabled (if close enough), moved every frame toward its destination around obstacles
// and other agents, turned toward its movement. A disabled or off-mesh agent ignores
// destinations. Moving the transform by code places the agent there (like Warp).
class NavAgent final : public Component {
public:
    explicit NavAgent(const NavAgentSettings& settings = {});
    NavAgent(const NavAgent& other);
    ~NavAgent() override;

    const NavAgentSettings& settings() const { return settings_; }
    void SetSettings(const NavAgentSettings& settings);
    float speed() const { return settings_.speed; }
    void SetSpeed(float speed);
    float acceleration() const { return settings_.acceleration; }
    void SetAcceleration(float acceleration);
    float angularSpeed() const { return settings_.angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond);
    float stoppingDistance() const { return settings_.stoppingDistance; }
    void SetStoppingDistance(float distance);

    // True when the agent stands on a navigation mesh.
    bool isOnNavMesh() const { return placed_; }
    // Asks for a path to the nearest mesh point to `target`. False (and at most one warning)
    // when the agent is disabled, off the mesh, or nothing walkable is near the target.
    bool SetDestination(const Vec3& target);
    // The destination as placed on the mesh.
    const Vec3& destination() const { return destination_; }
    // Stopped agents keep their path and brake; clearing it resumes.
    bool isStopped() const { return stopped_; }
    void SetStopped(bool stopped);
    // Drops the path; the agent brakes where it is.
    void ResetPath();
    // Places the agent (and its transform) at the nearest mesh point at once, dropping its
    // path. False when the agent is disabled or nothing walkable is near.
    bool Warp(const Vec3& position);

    // World-space velocity of the last frame (m/s).
    const Vec3& velocity() const { return velocity_; }
    // Path length left to the destination (0 without one).
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const;

private:
    friend class NavWorld;

    // OnEnable/OnDisable: joins the world's crowd (placed if a mesh is near) / leaves it.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Leave();
    void ParamsChanged();

    NavAgentSettings settings_;
    // Run-time state, never copied.
    NavWorld* world_ = nullptr;
    std::uint64_t serial_ = 0;
    int crowdIndex_ = -1;
    bool placed_ = false;
    bool pathActive_ = false;  // a destination is being followed (also while stopped)
    bool stopped_ = false;
    bool warnedOffMesh_ = false;
    bool warnedDisabled_ = false;
    Vec3 destination_{0.0f};
    std::uint64_t destinationRef_ = 0;
    Vec3 velocity_{0.0f};
    Vec3 lastWritten_{0.0f};
};

}  // namespace engine
