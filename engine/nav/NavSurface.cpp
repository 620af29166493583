#include "engine/nav/NavSurface.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/detail/NavMeshBuilder.h"
#include "engine/nav/detail/NavMeshData.h"
#include "engine/nav/NavWorld.h"

namespace engine {

NavSurface::NavSurface(const NavSurfaceSettings& settings) : settings_(settings) {}

// A clone bakes its own mesh when it starts.
NavSurface::NavSurface(const NavSurface& other) : Component(other), settings_(other.settings_) {}

NavSurface::~NavSurface() {
    if (Engine::Exists())
        if (NavWorld* w = Engine::Get().FindSystem<NavWorld>()) w->RemoveSurface(*this);
}

void NavSurface::OnEnable() { Engine::Get().System<NavWorld>().AddSurface(*this); }

void NavSurface::OnDisable() {
    if (NavWorld* w = Engine::Get().FindSystem<NavWorld>()) w->RemoveSurface(*this);
}

void NavSurface::Start() { BuildNavMesh(); }

bool NavSurface::hasNavMesh() const { return data_.get() != nullptr; }

int NavSurface::polygonCount() const { return data_ ? data_->polygons : 0; }

bool NavSurface::BuildNavMesh() {
    std::vector<NavGeometry*> sources;
    gameObject().GetComponentsInChildren<NavGeometry>(sources, false);
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> walkable;
    for (const NavGeometry* g : sources)
        if (g->enabled()) g->AppendWorldTriangles(vertices, triangles, walkable);
    std::string error;
    auto built = nav_detail::NavMeshBuilder::Build(settings_, vertices, triangles, walkable, error);
    if (!built) {
        lastError_ = error;
        Log::Warning("NavSurface '" + gameObject().name() + "': navigation mesh not built (" + error + ")");
        return false;
    }
    lastError_.clear();
    NavWorld* world = Engine::Exists() ? Engine::Get().FindSystem<NavWorld>() : nullptr;
    // The crowd lets go of the old mesh before it is freed.
    if (world && world->activeSurface() == this) world->UseSurface(nullptr);
    data_ = std::move(built);
    ++buildCount_;
    if (world && isActiveAndEnabled()) world->SurfaceBuilt(*this);
    return true;
}

}  // namespace engine
