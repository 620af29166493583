#include "engine/physics/PhysicsComponents.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentReader.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

void Positive(const ComponentReader& r, const char* key, float value) {
    if (!(value > 0.0f)) r.Fail(key, "must be positive");
}

void NotNegative(const ComponentReader& r, const char* key, float value) {
    if (!(value >= 0.0f)) r.Fail(key, "must not be negative");
}

// "constraints": ["FreezeRotation", "FreezePositionY", ...]
void ReadConstraints(const ComponentReader& r, std::uint8_t& out) {
    std::vector<std::string> names;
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
    std::uint8_t bits = 0;
    for (const std::string& n : names) {
        bool known = false;
        for (const auto& k : kNames)
            if (n == k.name) {
                bits |= k.bits;
                known = true;
            }
        if (!known) {
            r.Fail("constraints", "unknown constraint '" + n + "'");
            return;
        }
    }
    out = bits;
}

void ReadCenterAndTrigger(Collider& c, const ComponentReader& r) {
    Vec3 center = c.center();
    if (r.Get("center", center)) c.SetCenter(center);
    bool trigger = c.isTrigger();
    if (r.Get("isTrigger", trigger)) c.SetTrigger(trigger);
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody>("Rigidbody", [](Rigidbody& c, const ComponentReader& r) {
        RigidbodySettings s = c.settings();
        if (r.Get("mass", s.mass)) Positive(r, "mass", s.mass);
        if (r.Get("drag", s.drag)) NotNegative(r, "drag", s.drag);
        if (r.Get("angularDrag", s.angularDrag)) NotNegative(r, "angularDrag", s.angularDrag);
        r.Get("useGravity", s.useGravity);
        r.Get("isKinematic", s.isKinematic);
        ReadConstraints(r, s.constraints);
        c.SetSettings(s);
    });
    registry.Register<BoxCollider>("BoxCollider", [](BoxCollider& c, const ComponentReader& r) {
        ReadCenterAndTrigger(c, r);
        Vec3 size = c.size();
        if (r.Get("size", size)) {
            if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f)) r.Fail("size", "must not be negative");
            c.SetSize(size);
        }
    });
    registry.Register<SphereCollider>("SphereCollider", [](SphereCollider& c, const ComponentReader& r) {
        ReadCenterAndTrigger(c, r);
        float radius = c.radius();
        if (r.Get("radius", radius)) {
            Positive(r, "radius", radius);
            c.SetRadius(radius);
        }
    });
    registry.Register<CapsuleCollider>("CapsuleCollider", [](CapsuleCollider& c, const ComponentReader& r) {
        ReadCenterAndTrigger(c, r);
        float radius = c.radius(), height = c.height();
        int direction = c.direction();
        if (r.Get("radius", radius)) Positive(r, "radius", radius);
        if (r.Get("height", height)) NotNegative(r, "height", height);
        if (r.Get("direction", direction) && (direction < 0 || direction > 2))
            r.Fail("direction", "must be 0 (x), 1 (y) or 2 (z)");
        c.SetRadius(radius);
        c.SetHeight(height);
        c.SetDirection(direction);
    });
    registry.Register<MeshCollider>("MeshCollider", [](MeshCollider& c, const ComponentReader& r) {
        ReadCenterAndTrigger(c, r);
        // Inline triangles: "vertices": [[x, y, z], ...], "indices": [a, b, c, ...].
        auto mesh = std::make_shared<TriangleMeshData>();
        std::vector<int> indices;
        const bool hasVertices = r.Get("vertices", mesh->vertices);
        const bool hasIndices = r.Get("indices", indices);
        if (!hasVertices && !hasIndices) return;
        if (indices.size() % 3 != 0) r.Fail("indices", "must come in threes (one triple per triangle)");
        for (int i : indices) {
            if (i < 0 || static_cast<std::size_t>(i) >= mesh->vertices.size()) {
                r.Fail("indices", "index " + std::to_string(i) + " is not a vertex");
                return;
            }
            mesh->indices.push_back(static_cast<std::uint32_t>(i));
        }
        c.SetMesh(std::move(mesh));
    });
    registry.Register<Joint>("Joint", [](Joint& c, const ComponentReader& r) {
        JointSettings s = c.settings();
        r.Get("kind", s.kind,
              {{"Fixed", JointKind::Fixed}, {"Hinge", JointKind::Hinge}, {"ConeTwist", JointKind::ConeTwist}});
        r.Get("anchor", s.anchor);
        r.Get("axis", s.axis);
        r.Get("lowerLimit", s.lowerLimit);
        r.Get("upperLimit", s.upperLimit);
        r.Get("swingSpan1", s.swingSpan1);
        r.Get("swingSpan2", s.swingSpan2);
        r.Get("twistSpan", s.twistSpan);
        c.settings_ = s;
        r.GetRef("connectedBody", c.connectedBody_);
    });
    registry.Register<Ragdoll>("Ragdoll", [](Ragdoll& c, const ComponentReader& r) { r.GetRef("parts", c.parts_); });
}

}  // namespace engine
