/*
 * Owns one navigation mesh, which comes either from baking the geometry below its object or from
 * text baked ahead. Both routes gather the same triangles and end in Install, which swaps the mesh
 * and tells the NavWorld. Enabling lists the surface with the world, and Start then provides the
 * first mesh. The world and its crowd only borrow the mesh, so they must let go of it before it is
 * replaced or destroyed.
 */
#include "engine/nav/NavSurface.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBlob.h"
#include "engine/nav/detail/NavMeshBuilder.h"
#include "engine/nav/detail/NavMeshData.h"
#include "engine/nav/NavWorld.h"

namespace engine {

NavSurface::NavSurface(const NavSurfaceSettings& settings) : settings_(settings) {}

// A clone bakes (or loads) its own mesh when it starts.
NavSurface::NavSurface(const NavSurface& other)
    : Component(other), settings_(other.settings_), bakedMesh_(other.bakedMesh_) {}

// The body runs before data_ is destroyed, so the world drops its crowd while the mesh still
// exists. The engine may already be gone by then, hence the test.
NavSurface::~NavSurface() {
    if (Engine::Exists())
        if (NavWorld* w = Engine::Get().FindSystem<NavWorld>()) w->RemoveSurface(*this);
}

void NavSurface::OnEnable() { Engine::Get().System<NavWorld>().AddSurface(*this); }

void NavSurface::OnDisable() {
    if (NavWorld* w = Engine::Get().FindSystem<NavWorld>()) w->RemoveSurface(*this);
}

void NavSurface::Start() {
    // When the baked text cannot be used, LoadBakedMesh returns false and control falls through to
    // a normal bake.
    if (!bakedMesh_.empty() && !settings_.bakeAtStart && LoadBakedMesh()) return;
    BuildNavMesh();
}

bool NavSurface::hasNavMesh() const { return data_.get() != nullptr; }

int NavSurface::polygonCount() const { return data_ ? data_->polygons : 0; }

// The order of the sources sets the order of the triangles, and with it the fingerprint: the same
// pieces gathered in another order count as other geometry.
void NavSurface::GatherGeometry(std::vector<float>& vertices, std::vector<int>& triangles,
                                std::vector<unsigned char>& walkable) const {
    std::vector<NavGeometry*> sources;
    gameObject().GetComponentsInChildren<NavGeometry>(sources, false);
    for (const NavGeometry* g : sources)
        if (g->enabled()) g->AppendWorldTriangles(vertices, triangles, walkable);
}

bool NavSurface::BuildNavMesh() {
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> walkable;
    GatherGeometry(vertices, triangles, walkable);
    std::string error;
    // Built completely before Install is called, so a failure leaves the current mesh and its
    // agents alone.
    auto built = nav_detail::NavMeshBuilder::Build(settings_, vertices, triangles, walkable, error);
    if (!built) {
        lastError_ = error;
        Log::Warning("NavSurface '" + gameObject().name() + "': navigation mesh not built (" + error + ")");
        return false;
    }
    Install(std::move(built));
    loadedBaked_ = false;
    return true;
}

bool NavSurface::BakeToBlob(std::string& blob) {
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> walkable;
    GatherGeometry(vertices, triangles, walkable);
    std::vector<unsigned char> tile;
    if (!nav_detail::NavMeshBuilder::BuildTile(settings_, vertices, triangles, walkable, tile, lastError_)) return false;
    lastError_.clear();
    // The fingerprint covers the very arrays the tile was made from. The mesh in use is not
    // replaced, and blob is written only on success.
    blob = NavMeshBlob::Encode(NavMeshBlob::Fingerprint(settings_, vertices, triangles, walkable), tile);
    return true;
}

bool NavSurface::LoadBakedMesh() {
    std::uint64_t fingerprint = 0;
    std::vector<unsigned char> tile;
    if (!NavMeshBlob::Decode(bakedMesh_, fingerprint, tile)) {
        Log::Warning("NavSurface '" + gameObject().name() + "': the baked mesh is unreadable; baking instead");
        return false;
    }
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> walkable;
    GatherGeometry(vertices, triangles, walkable);
    // Compared with the geometry as it is at this moment, so an object moved since the bake makes
    // the text stale.
    if (fingerprint != NavMeshBlob::Fingerprint(settings_, vertices, triangles, walkable)) {
        Log::Warning("NavSurface '" + gameObject().name() +
                     "': the baked mesh was made from other geometry or settings; baking instead");
        return false;
    }
    std::string error;
    auto built = nav_detail::NavMeshBuilder::FromTile(tile, error);
    if (!built) {
        Log::Warning("NavSurface '" + gameObject().name() + "': the baked mesh does not load (" + error +
                     "); baking instead");
        return false;
    }
    Install(std::move(built));
    loadedBaked_ = true;
    return true;
}

void NavSurface::Install(std::unique_ptr<nav_detail::NavMeshData> built) {
    lastError_.clear();
    NavWorld* world = Engine::Exists() ? Engine::Get().FindSystem<NavWorld>() : nullptr;
    // The crowd lets go of the old mesh before it is freed.
    if (world && world->activeSurface() == this) world->UseSurface(nullptr);
    data_ = std::move(built);
    // Counts loaded meshes as well as baked ones.
    ++buildCount_;
    // A disabled surface just keeps its new mesh; AddSurface puts it to use when the surface is
    // enabled again.
    if (world && isActiveAndEnabled()) world->SurfaceBuilt(*this);
}

}  // namespace engine
