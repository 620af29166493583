/*
 * Turns a list of triangles into a Detour navigation mesh in two halves joined by a byte vector.
 * The first half voxelises the triangles with Recast, trims and partitions the walkable surface
 * and packs the resulting polygons as one Detour tile. The second half copies such bytes into a
 * mesh and prepares a query on it. Recast stages read what earlier ones wrote, so their order is
 * fixed. A failure returns null or false with a text in `error`, which success leaves untouched.
 */
#include "engine/nav/detail/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace engine::nav_detail {

namespace {

// Recast objects must go back through the matching rcFree function. With these deleters an early
// return from a stage releases whatever was made so far.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Keeps Recast's last error message for the caller.
class BuildContext final : public rcContext {
public:
    // The base flag turns on both logging and timers. Logging has to stay on, since doLog is what
    // fills `lastError`.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    // A later error replaces an earlier one. The length is clamped because a negative count would
    // turn into a huge size_t.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<std::size_t>(std::max(len, 0)));
    }
};

// A single tile keeps ids simple; beyond this many cells a side the level needs tiling.
constexpr int kMaxGridSide = 8192;

}  // namespace

std::unique_ptr<NavMeshData> NavMeshBuilder::Build(const NavSurfaceSettings& s, const std::vector<float>& verts,
                                                   const std::vector<int>& tris,
                                                   const std::vector<unsigned char>& walkable, std::string& error) {
    std::vector<unsigned char> tile;
    if (!BuildTile(s, verts, tris, walkable, tile, error)) return nullptr;
    return FromTile(tile, error);
}

bool NavMeshBuilder::BuildTile(const NavSurfaceSettings& s, const std::vector<float>& verts,
                               const std::vector<int>& tris, const std::vector<unsigned char>& walkable,
                               std::vector<unsigned char>& tile, std::string& error) {
    // The division drops an incomplete triplet at the end: 10 floats count as 3 vertices.
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(tris.size() / 3);
    if (ntris == 0 || nverts == 0) {
        error = "no geometry to bake";
        return false;
    }
    rcConfig cfg{};
    // Both sizes are divisors below, so a zero or negative setting is raised to 0.01.
    cfg.cs = std::max(s.cellSize, 0.01f);
    cfg.ch = std::max(s.cellHeight, 0.01f);
    cfg.walkableSlopeAngle = std::clamp(s.maxSlope, 0.0f, 89.0f);
    // Sizes become whole voxels, rounded to the cautious side: height and radius up, climb down.
    // With ch 0.2 and cs 0.3, an agent 1.9 high with radius 0.5 and step 0.5 gets 10, 2 and 2.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.stepHeight / cfg.ch)));
    cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / cfg.cs)));
    cfg.maxEdgeLen = std::max(0, static_cast<int>(s.maxEdgeLength / cfg.cs));
    cfg.maxSimplificationError = s.maxSimplificationError;
    // Areas become cell counts, so they are divided by the cell's area: with cs 0.5, an area of 2
    // is 2 / 0.25 = 8 cells.
    cfg.minRegionArea = std::max(0, static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs)));
    cfg.mergeRegionArea = std::max(0, static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs)));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // The setting counts in cells, and below 0.9 it switches the extra height samples off. A
    // setting of 6 with cs 0.3 samples every 1.8 units.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    // Voxel layers on whole multiples of the cell height, so floors at such heights are met
    // exactly (see the lift below).
    cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch;
    cfg.bmax[1] += s.agentHeight;  // headroom over the highest floor
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Width and height are both ground-plane sides (x and z). They are tested before any grid is
    // allocated; with cs 0.3 the limit is reached at about 2457 units a side.
    if (cfg.width <= 0 || cfg.height <= 0 || cfg.width > kMaxGridSide || cfg.height > kMaxGridSide) {
        error = "level too large for one navigation tile (" + std::to_string(cfg.width) + " x " +
                std::to_string(cfg.height) + " cells)";
        return false;
    }

    // Walkable triangles flat enough to stand on; everything else only blocks.
    const float minUp = std::cos(cfg.walkableSlopeAngle / 180.0f * 3.14159265f);
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), RC_NULL_AREA);
    for (int i = 0; i < ntris; ++i) {
        // `walkable` needs an entry for each triangle, and the indices must name existing
        // vertices, as both are read directly.
        if (!walkable[static_cast<std::size_t>(i)]) continue;
        const float* a = &verts[static_cast<std::size_t>(tris[i * 3]) * 3];
        const float* b = &verts[static_cast<std::size_t>(tris[i * 3 + 1]) * 3];
        const float* c = &verts[static_cast<std::size_t>(tris[i * 3 + 2]) * 3];
        float e0[3], e1[3], n[3];
        rcVsub(e0, b, a);
        rcVsub(e1, c, a);
        rcVcross(n, e0, e1);
        const float len = std::sqrt(rcVdot(n, n));
        // The length test keeps a degenerate triangle from dividing by zero. n[1] / len is the
        // cosine of the slope: with maxSlope 45 the bound is 0.707, so a 30 degree slope (0.866)
        // passes and a 60 degree one (0.5) does not. Winding counts too, because a triangle facing
        // down gives a negative value.
        if (len > 1e-12f && n[1] / len >= minUp) areas[static_cast<std::size_t>(i)] = RC_WALKABLE_AREA;
    }

    BuildContext ctx;
    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    std::unique_ptr<rcContourSet, ContoursFree> cset(rcAllocContourSet());
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    if (!solid || !chf || !cset || !pmesh || !dmesh) {
        error = "out of memory";
        return false;
    }
    // Returns false so that a stage can report and leave in one statement.
    auto fail = [&](const char* stage) {
        error = std::string(stage) + (ctx.lastError.empty() ? "" : ": " + ctx.lastError);
        return false;
    };
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield");
    // The climb also serves as the merge threshold: where overlapping spans have tops that close
    // together, the merged span keeps the walkable area.
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb))
        return fail("rasterising");
    // This filter grants walkability, for instance to a kerb within climbing reach, while the next
    // two only take it away at ledges and under low ceilings. Run later, it could undo their work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compact heightfield");
    // The compact heightfield has its own copy of the open space, so dropping the solid one here
    // lowers peak memory.
    solid.reset();
    // Pulls the border in by the agent's radius, so path searches can treat the agent as a point.
    // It must precede the distance field and the regions, which are built from the area that
    // remains.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erosion");
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return fail("contours");
    // Recast does not treat an empty result as an error, so it is caught here.
    if (cset->nconts == 0) {
        error = "nothing walkable";
        return false;
    }
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("polygons");
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("detail mesh");
    if (pmesh->npolys == 0) {
        error = "nothing walkable";
        return false;
    }
    // Polygons index their vertices with 16 bits and Detour refuses such a count; testing first
    // gives the caller a clearer message.
    if (pmesh->nverts >= 0xffff) {
        error = "too many vertices for one navigation tile";
        return false;
    }
    // Recast leaves these flags at zero, and a Detour filter passes over polygons that carry none
    // of its include flags. Without this loop, queries would find nothing.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    // The params only borrow the Recast arrays, so `pmesh` and `dmesh` must outlive the
    // dtCreateNavMeshData call.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike their voxel counterparts in `cfg`.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.stepHeight;
    // Recast lifts its polygons one cell above the voxel top they stand for; lower them so
    // agents stand on the geometry (floors between voxel layers stay less than a cell high).
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    // Polygon vertices are stored as cell offsets from bmin, so lowering the bounds lowers them
    // all. Detail vertices hold world heights and had to be moved one by one.
    params.bmin[1] -= cfg.ch;
    params.bmax[1] -= cfg.ch;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
        error = "Detour mesh data";
        return false;
    }
    // The buffer comes from Detour's allocator, so it is copied out and released with dtFree.
    tile.assign(navData, navData + navDataSize);
    dtFree(navData);
    return true;
}

std::unique_ptr<NavMeshData> NavMeshBuilder::FromTile(const std::vector<unsigned char>& tile, std::string& error) {
    if (tile.empty()) {
        error = "no tile data";
        return nullptr;
    }
    auto out = std::make_unique<NavMeshData>();
    out->mesh.reset(dtAllocNavMesh());
    out->query.reset(dtAllocNavMeshQuery());
    // The mesh will release this block with dtFree, so it has to come from dtAlloc and cannot be
    // the caller's vector.
    auto* data = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
    if (!out->mesh || !out->query || !data) {
        dtFree(data);
        error = "out of memory";
        return nullptr;
    }
    std::copy(tile.begin(), tile.end(), data);
    // Once init succeeds the mesh owns the data; it checks the tile's magic and version.
    if (dtStatusFailed(out->mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "Detour mesh init";
        return nullptr;
    }
    // 4096 is the node limit of one search; a search that needs more cannot explore further. The
    // query keeps a plain pointer to the mesh, which NavMeshData destroys after the query.
    if (dtStatusFailed(out->query->init(out->mesh.get(), 4096))) {
        error = "Detour query init";
        return nullptr;
    }
    out->filter.setIncludeFlags(kWalkFlag);
    out->filter.setExcludeFlags(0);
    const dtNavMesh& mesh = *out->mesh;
    // A mesh initialised from a single tile has it at index 0.
    const dtMeshTile* built = mesh.getTile(0);
    out->polygons = built && built->header ? built->header->polyCount : 0;
    return out;
}

}  // namespace engine::nav_detail
