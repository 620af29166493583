#include "engine/nav/NavComponents.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentReader.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavSurface.h"

namespace engine {

namespace {

// Reads a length or rate that must be positive (or at least zero).
void ReadPositive(const ComponentReader& r, const char* key, float& out, bool zeroAllowed = false) {
    if (!r.Get(key, out)) return;
    if (zeroAllowed ? !(out >= 0.0f) : !(out > 0.0f)) r.Fail(key, zeroAllowed ? "must not be negative" : "must be positive");
}

}  // namespace

void RegisterNavComponents(ComponentRegistry& registry) {
    registry.Register<NavSurface>("NavSurface", [](NavSurface& c, const ComponentReader& r) {
        NavSurfaceSettings s = c.settings();
        ReadPositive(r, "agentRadius", s.agentRadius, true);
        ReadPositive(r, "agentHeight", s.agentHeight);
        ReadPositive(r, "maxSlope", s.maxSlope, true);
        ReadPositive(r, "stepHeight", s.stepHeight, true);
        ReadPositive(r, "cellSize", s.cellSize);
        ReadPositive(r, "cellHeight", s.cellHeight);
        ReadPositive(r, "minRegionArea", s.minRegionArea, true);
        ReadPositive(r, "mergeRegionArea", s.mergeRegionArea, true);
        ReadPositive(r, "maxEdgeLength", s.maxEdgeLength, true);
        ReadPositive(r, "maxSimplificationError", s.maxSimplificationError, true);
        ReadPositive(r, "detailSampleDistance", s.detailSampleDistance, true);
        ReadPositive(r, "detailSampleMaxError", s.detailSampleMaxError, true);
        c.SetSettings(s);
    });
    registry.Register<NavGeometry>("NavGeometry", [](NavGeometry& c, const ComponentReader& r) {
        NavGeometrySettings s = c.settings();
        r.Get("kind", s.kind, {{"Box", NavGeometrySettings::Kind::Box}, {"Mesh", NavGeometrySettings::Kind::Mesh}});
        r.Get("center", s.center);
        r.Get("size", s.size);
        r.Get("walkable", s.walkable);
        // Inline triangles: "vertices": [[x, y, z], ...], "indices": [a, b, c, ...].
        auto mesh = std::make_shared<NavTriangles>();
        std::vector<int> indices;
        const bool hasVertices = r.Get("vertices", mesh->vertices);
        const bool hasIndices = r.Get("indices", indices);
        if (hasVertices || hasIndices) {
            if (indices.size() % 3 != 0) r.Fail("indices", "must come in threes (one triple per triangle)");
            for (int i : indices) {
                if (i < 0 || static_cast<std::size_t>(i) >= mesh->vertices.size()) {
                    r.Fail("indices", "index " + std::to_string(i) + " is not a vertex");
                    break;
                }
                mesh->indices.push_back(static_cast<std::uint32_t>(i));
            }
            s.mesh = std::move(mesh);
        }
        if (s.kind == NavGeometrySettings::Kind::Mesh && !s.mesh) r.Fail("vertices", "a Mesh needs vertices and indices");
        c.SetSettings(s);
    });
    registry.Register<NavAgent>("NavAgent", [](NavAgent& c, const ComponentReader& r) {
        NavAgentSettings s = c.settings();
        ReadPositive(r, "speed", s.speed, true);
        ReadPositive(r, "acceleration", s.acceleration, true);
        ReadPositive(r, "angularSpeed", s.angularSpeed, true);
        ReadPositive(r, "radius", s.radius);
        ReadPositive(r, "height", s.height);
        ReadPositive(r, "stoppingDistance", s.stoppingDistance, true);
        r.Get("obstacleAvoidance", s.obstacleAvoidance);
        if (r.Get("avoidanceQuality", s.avoidanceQuality) && (s.avoidanceQuality < 0 || s.avoidanceQuality > 3))
            r.Fail("avoidanceQuality", "must be 0 … 3");
        if (r.Get("avoidancePriority", s.avoidancePriority) && (s.avoidancePriority < 0 || s.avoidancePriority > 99))
            r.Fail("avoidancePriority", "must be 0 … 99");
        r.Get("updateRotation", s.updateRotation);
        c.SetSettings(s);
    });
}

}  // namespace engine
