#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Math.h"

namespace engine {

namespace nav_detail {
struct NavMeshData;
}

// How a NavSurface voxelises its geometry; lengths in metres, angles in degrees.
struct NavSurfaceSettings {
    float agentRadius = 0.5f;   // walkable area keeps this far from walls and obstacles
    float agentHeight = 2.0f;   // minimum headroom
    float maxSlope = 45.0f;
    float stepHeight = 0.4f;    // ledges up to this high are walked over
    float cellSize = 0.25f;     // horizontal voxel size (smaller: finer, slower to build)
    float cellHeight = 0.1f;    // vertical voxel size: floors come out at most this much high
    float minRegionArea = 2.0f;     // m²; smaller islands are dropped
    float mergeRegionArea = 20.0f;  // m²; smaller regions merge into neighbours
    float maxEdgeLength = 12.0f;
    float maxSimplificationError = 1.3f;  // in cells
    float detailSampleDistance = 6.0f;    // in cells
    float detailSampleMaxError = 1.0f;    // in cell heights
};

// A walkable surface: bakes the NavGeometry under its object (active ones) into a navigation
// mesh when it starts and whenever BuildNavMesh is called. The most recently built surface
// is the one agents walk on.
class NavSurface final : public Component {
public:
    explicit NavSurface(const NavSurfaceSettings& settings = {});
    NavSurface(const NavSurface& other);
    ~NavSurface() override;

    const NavSurfaceSettings& settings() const { return settings_; }
    void SetSettings(const NavSurfaceSettings& settings) { settings_ = settings; }

    // Rebuilds the mesh from the geometry as it is now; false (with a logged reason, the old
    // mesh kept) when there is nothing walkable or the build fails.
    bool BuildNavMesh();
    bool hasNavMesh() const;
    int polygonCount() const;
    // Why the last build failed (empty after a success).
    const std::string& lastError() const { return lastError_; }

    // For NavWorld: the built mesh, or null.
    nav_detail::NavMeshData* navMeshData() const { return data_.get(); }
    // Bumped by each successful build.
    unsigned buildCount() const { return buildCount_; }

private:
    // OnEnable/OnDisable: offers the surface to the world / withdraws it.
    void OnEnable() override;
    void OnDisable() override;
    // Start: the level has started; bake.
    void Start() override;

    NavSurfaceSettings settings_;
    std::string lastError_;
    unsigned buildCount_ = 0;
    Fresh<nav_detail::NavMeshData> data_;
};

}  // namespace engine
