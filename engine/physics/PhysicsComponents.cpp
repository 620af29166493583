/*
 * Teaches the component registry to fill physics components from content documents. Each reader
 * starts from the component's current values, overwrites those the document names and hands the
 * result back, mostly through the setters, so a partial document keeps the remaining defaults.
 * Range rules are checked while reading, and joints and ragdolls have their object references read
 * straight into their members.
 */
#include "engine/physics/PhysicsComponents.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// "constraints": ["FreezeRotation", "FreezePositionY", ...]
void ReadConstraints(const FieldReader& r, std::uint8_t& out) {
    std::vector<std::string> names;
    // Without the field the mask that came in stays as it is.
    if (!r.Get("constraints", names)) return;
    static const struct {
        const char* name;
        std::uint8_t bits;
    } kNames[] = {{"None", kConstraintNone},
                  {"FreezePositionX", kFreezePositionX},
                  {"FreezePositionY", kFreezePositionY},
                  {"FreezePositionZ", kFreezePositionZ},
                  {"FreezeRotationX", kFreezeRotationX},
                  {"FreezeRotationY", kFreezeRotationY},
                  {"FreezeRotationZ", kFreezeRotationZ},
                  {"FreezePosition", kFreezePosition},
                  {"FreezeRotation", kFreezeRotation},
                  {"FreezeAll", kFreezeAll}};
    // Names add up: FreezePositionY with FreezeRotation holds the height and all turning at once.
    std::uint8_t bits = 0;
    for (const std::string& n : names) {
        bool known = false;
        for (const auto& k : kNames)
            if (n == k.name) {
                bits |= k.bits;
                known = true;
            }
        // One unknown name rejects the whole list, so a misspelt entry does not leave a
        // half-applied mask.
        if (!known) {
            r.Fail("constraints", "unknown constraint '" + n + "'");
            return;
        }
    }
    out = bits;
}

// Shared by the four collider readers. The setters run only for fields that are present, so an
// absent center does not bump the shape version.
void ReadCenterAndTrigger(Collider& c, const FieldReader& r) {
    Vec3 center = c.center();
    if (r.Get("center", center)) c.SetCenter(center);
    bool trigger = c.isTrigger();
    if (r.Get("isTrigger", trigger)) c.SetTrigger(trigger);
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody>("Rigidbody", [](Rigidbody& c, const FieldReader& r) {
        // Works on a copy, so the body gets all its settings in one SetSettings call.
        RigidbodySettings s = c.settings();
        READ_FIELD(r, s, mass, Above(0));
        READ_FIELD(r, s, drag, AtLeast(0));
        READ_FIELD(r, s, angularDrag, AtLeast(0));
        READ_FIELDS(r, s, useGravity, isKinematic);
        ReadConstraints(r, s.constraints);
        c.SetSettings(s);
    });
    registry.Register<BoxCollider>("BoxCollider", [](BoxCollider& c, const FieldReader& r) {
        ReadCenterAndTrigger(c, r);
        Vec3 size = c.size();
        if (r.Get("size", size)) {
            // Written as a negated >= so that a NaN edge fails too, which a plain size.x < 0 would
            // let through.
            if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f)) r.Fail("size", "must not be negative");
            c.SetSize(size);
        }
    });
    registry.Register<SphereCollider>("SphereCollider", [](SphereCollider& c, const FieldReader& r) {
        ReadCenterAndTrigger(c, r);
        float radius = c.radius();
        if (r.Get("radius", radius, Above(0))) c.SetRadius(radius);
    });
    registry.Register<CapsuleCollider>("CapsuleCollider", [](CapsuleCollider& c, const FieldReader& r) {
        ReadCenterAndTrigger(c, r);
        // Starts from the current values because the setters below run whether or not the fields
        // were present.
        float radius = c.radius(), height = c.height();
        int direction = c.direction();
        r.Get("radius", radius, Above(0));
        // Zero is allowed here: a height below two radii simply yields a sphere when the shape is
        // built.
        r.Get("height", height, AtLeast(0));
        // 0 (x), 1 (y) or 2 (z)
        r.Get("direction", direction, Between(0, 2));
        c.SetRadius(radius);
        c.SetHeight(height);
        c.SetDirection(direction);
    });
    registry.Register<MeshCollider>("MeshCollider", [](MeshCollider& c, const FieldReader& r) {
        ReadCenterAndTrigger(c, r);
        // Inline triangles: "vertices": [[x, y, z], ...], "indices": [a, b, c, ...].
        auto mesh = std::make_shared<TriangleMeshData>();
        // Read as signed numbers so that -1 is reported as -1 rather than as a huge unsigned
        // index.
        std::vector<int> indices;
        const bool hasVertices = r.Get("vertices", mesh->vertices);
        const bool hasIndices = r.Get("indices", indices);
        // A document that names neither list keeps the mesh the component already has.
        if (!hasVertices && !hasIndices) return;
        if (indices.size() % 3 != 0) r.Fail("indices", "must come in threes (one triple per triangle)");
        for (int i : indices) {
            // The sign is tested before the cast. With 4 vertices the valid indices are 0 to 3;
            // the first bad one ends the reader and the old mesh stays.
            if (i < 0 || static_cast<std::size_t>(i) >= mesh->vertices.size()) {
                r.Fail("indices", "index " + std::to_string(i) + " is not a vertex");
                return;
            }
            mesh->indices.push_back(static_cast<std::uint32_t>(i));
        }
        c.SetMesh(std::move(mesh));
    });
    registry.Register<Joint>("Joint", [](Joint& c, const FieldReader& r) {
        JointSettings s = c.settings();
        READ_FIELD(r, s, kind,
                   {{"Fixed", JointKind::Fixed}, {"Hinge", JointKind::Hinge}, {"ConeTwist", JointKind::ConeTwist}});
        READ_FIELDS(r, s, anchor, axis, lowerLimit, upperLimit, swingSpan1, swingSpan2, twistSpan);
        c.settings_ = s;
        // The member itself is passed, not a local copy as with the settings, because the
        // reference may be filled in after this reader has returned.
        r.GetRef("connectedBody", c.connectedBody_);
    });
    registry.Register<Ragdoll>("Ragdoll", [](Ragdoll& c, const FieldReader& r) { r.GetRef("parts", c.parts_); });
}

}  // namespace engine
