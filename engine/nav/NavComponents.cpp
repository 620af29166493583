/*
 * Tells the component registry how to fill the three navigation components from the fields of a
 * content document. Each reader copies the component's current settings, reads fields into the
 * copy under range limits, and hands the whole struct back through SetSettings. Surfaces also take
 * their baked mesh text, and geometry turns inline vertex and index lists into a shared triangle
 * mesh. Nothing is baked or placed here; the components act on their settings later.
 */
#include "engine/nav/NavComponents.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavSurface.h"

namespace engine {

void RegisterNavComponents(ComponentRegistry& registry) {
    registry.Register<NavSurface>("NavSurface", [](NavSurface& c, const FieldReader& r) {
        NavSurfaceSettings s = c.settings();
        READ_FIELD(r, s, agentRadius, AtLeast(0));
        READ_FIELD(r, s, agentHeight, Above(0));
        READ_FIELD(r, s, maxSlope, AtLeast(0));
        READ_FIELD(r, s, stepHeight, AtLeast(0));
        READ_FIELD(r, s, cellSize, Above(0));
        READ_FIELD(r, s, cellHeight, Above(0));
        READ_FIELD(r, s, minRegionArea, AtLeast(0));
        READ_FIELD(r, s, mergeRegionArea, AtLeast(0));
        READ_FIELD(r, s, maxEdgeLength, AtLeast(0));
        READ_FIELD(r, s, maxSimplificationError, AtLeast(0));
        READ_FIELD(r, s, detailSampleDistance, AtLeast(0));
        READ_FIELD(r, s, detailSampleMaxError, AtLeast(0));
        READ_FIELDS(r, s, bakeAtStart);
        c.SetSettings(s);
        // The mesh baked ahead goes through SetBakedMesh, so its key is no member's name.
        std::string baked;
        // Handed over only when the key is present, so a surface without it keeps the text it
        // already had.
        if (r.Get("bakedMesh", baked)) c.SetBakedMesh(std::move(baked));
    });
    registry.Register<NavGeometry>("NavGeometry", [](NavGeometry& c, const FieldReader& r) {
        NavGeometrySettings s = c.settings();
        READ_FIELD(r, s, kind, {{"Box", NavGeometrySettings::Kind::Box}, {"Mesh", NavGeometrySettings::Kind::Mesh}});
        READ_FIELDS(r, s, center, size, walkable);
        // Inline triangles: "vertices": [[x, y, z], ...], "indices": [a, b, c, ...].
        auto mesh = std::make_shared<NavTriangles>();
        std::vector<int> indices;
        const bool hasVertices = r.Get("vertices", mesh->vertices);
        const bool hasIndices = r.Get("indices", indices);
        // Either list is enough to start a mesh, so indices without vertices are reported as bad
        // indices instead of being ignored.
        if (hasVertices || hasIndices) {
            if (indices.size() % 3 != 0) r.Fail("indices", "must come in threes (one triple per triangle)");
            for (int i : indices) {
                // The sign is tested before the cast to an unsigned type. With 4 vertices, 0 to 3
                // pass and 4 is reported; the loop ends at the first bad index, so one broken list
                // gives one message of this kind.
                if (i < 0 || static_cast<std::size_t>(i) >= mesh->vertices.size()) {
                    r.Fail("indices", "index " + std::to_string(i) + " is not a vertex");
                    break;
                }
                mesh->indices.push_back(static_cast<std::uint32_t>(i));
            }
            s.mesh = std::move(mesh);
        }
        // Tested after the inline lists are taken over. A mesh that came with the component's
        // current settings counts too, because s began as a copy of them.
        if (s.kind == NavGeometrySettings::Kind::Mesh && !s.mesh) r.Fail("vertices", "a Mesh needs vertices and indices");
        c.SetSettings(s);
    });
    registry.Register<NavAgent>("NavAgent", [](NavAgent& c, const FieldReader& r) {
        NavAgentSettings s = c.settings();
        READ_FIELD(r, s, speed, AtLeast(0));
        READ_FIELD(r, s, acceleration, AtLeast(0));
        READ_FIELD(r, s, angularSpeed, AtLeast(0));
        READ_FIELD(r, s, radius, Above(0));
        READ_FIELD(r, s, height, Above(0));
        READ_FIELD(r, s, stoppingDistance, AtLeast(0));
        READ_FIELDS(r, s, obstacleAvoidance, updateRotation);
        READ_FIELD(r, s, avoidanceQuality, Between(0, 3));
        READ_FIELD(r, s, avoidancePriority, Between(0, 99));
        c.SetSettings(s);
    });
}

}  // namespace engine
