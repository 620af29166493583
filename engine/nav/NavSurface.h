#pragma once
#include <memory>
#include <string>
#include <vector>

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
    bool bakeAtStart = false;  // bake at start even when a baked mesh is given
};

// A walkable surface: bakes the NavGeometry under its object (active ones) into a navigation
// mesh when it starts and whenever BuildNavMesh is called. The most recently built surface
// is the one agents walk on. A level may ship its mesh baked ahead (bakedMesh, written by the
// level generator): it is loaded at start instead, when it was baked from the settings and
// geometry the surface has then; otherwise (or with bakeAtStart) the surface bakes.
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

    // The mesh baked ahead, as NavMeshBlob text (empty: none).
    const std::string& bakedMesh() const { return bakedMesh_; }
    void SetBakedMesh(std::string blob) { bakedMesh_ = std::move(blob); }
    // Bakes the geometry as it is now into NavMeshBlob text (what bakedMesh holds); false with
    // lastError set when the bake fails.
    bool BakeToBlob(std::string& blob);
    // True when the mesh in use came from bakedMesh rather than a bake.
    bool loadedBakedMesh() const { return loadedBaked_; }

    // For NavWorld: the built mesh, or null.
    nav_detail::NavMeshData* navMeshData() const { return data_.get(); }
    // Bumped by each successful build.
    unsigned buildCount() const { return buildCount_; }

private:
    // OnEnable/OnDisable: offers the surface to the world / withdraws it.
    void OnEnable() override;
    void OnDisable() override;
    // Start: the level has started; load the baked mesh or bake.
    void Start() override;
    void GatherGeometry(std::vector<float>& vertices, std::vector<int>& triangles,
                        std::vector<unsigned char>& walkable) const;
    bool LoadBakedMesh();
    void Install(std::unique_ptr<nav_detail::NavMeshData> built);

    NavSurfaceSettings settings_;
    std::string bakedMesh_;
    bool loadedBaked_ = false;
    std::string lastError_;
    unsigned buildCount_ = 0;
    Fresh<nav_detail::NavMeshData> data_;
};

}  // namespace engine
