#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace engine {

class NavAgent;
class NavSurface;

// Owns the crowd of agents walking the current navigation mesh (DetourCrowd underneath) and
// moves them once per frame after Update, by Time::deltaTime. Path searches are spread over
// frames by the crowd's own budget, so many agents asking at once stay cheap. The same inputs
// in the same order give the same motion.
class NavWorld final : public SystemIn<SystemOrder::Navigation> {
public:
    NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;
    ~NavWorld() override;

    bool hasNavMesh() const;
    NavSurface* activeSurface() const { return active_; }
    // Nearest mesh point within maxDistance of `position`.
    bool SamplePosition(const Vec3& position, float maxDistance, Vec3& hit) const;
    // Corners of the shortest path between two mesh points (start and end included); false
    // when either end is off the mesh or no path joins them fully.
    bool CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;
    int agentCount() const { return static_cast<int>(agents_.size()); }

    void AfterUpdate();
    void Run(SystemOrder) override { AfterUpdate(); }

private:
    friend class NavAgent;
    friend class NavSurface;
    struct Impl;

    void AddSurface(NavSurface& surface);
    void RemoveSurface(NavSurface& surface);
    void SurfaceBuilt(NavSurface& surface);
    void UseSurface(NavSurface* surface);

    void AddAgent(NavAgent& agent);
    void RemoveAgent(NavAgent& agent);
    bool TryPlace(NavAgent& agent, const Vec3& at);
    void Unplace(NavAgent& agent);
    bool Warp(NavAgent& agent, const Vec3& at);
    bool RequestMove(NavAgent& agent);
    void StopMove(NavAgent& agent);
    void PushParams(NavAgent& agent);
    bool FindNearest(const Vec3& at, const Vec3& halfExtents, Vec3& point, std::uint64_t& ref) const;
    float RemainingDistance(const NavAgent& agent) const;
    bool IsPathPending(const NavAgent& agent) const;
    void InitCrowd();
    void ReplaceAll();

    std::unique_ptr<Impl> impl_;
    std::vector<NavSurface*> surfaces_;  // enabled surfaces, oldest first
    NavSurface* active_ = nullptr;
    std::vector<NavAgent*> agents_;      // enabled agents, by serial
    std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
