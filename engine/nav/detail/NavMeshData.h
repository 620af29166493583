#pragma once
// Private to engine/nav: a built Detour navigation mesh and a query on it.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

namespace engine::nav_detail {

struct NavMeshFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct NavQueryFree {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

// Polygon flag every walkable polygon carries (the default query filter accepts it).
constexpr unsigned short kWalkFlag = 1;

struct NavMeshData {
    std::unique_ptr<dtNavMesh, NavMeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, NavQueryFree> query;
    dtQueryFilter filter;
    int polygons = 0;
};

}  // namespace engine::nav_detail
