/*
 * Builds the JSON objects that describe scene components, one fresh object per call, with the kind
 * of component under "type". Optional settings are written when they differ from the value the
 * builder takes as usual, which keeps the output short. Whatever reads the objects must therefore
 * assume the same values for missing keys, and a changed condition here changes what a missing key
 * means. The functions share no state and can be called in any order.
 */
#include "tools/levelgen/Components.h"

#include "tools/levelgen/Document.h"

namespace levelgen {

namespace {

// The part common to the three colliders: a centre equal to a default V3 and a false trigger leave
// no key.
void Volume(nlohmann::json& c, V3 center, bool trigger) {
    if (!(center == V3{})) c["center"] = ToJson(center);
    if (trigger) c["isTrigger"] = true;
}

}  // namespace

nlohmann::json Components::Mesh(const std::string& primitive, const std::string& color) {
    nlohmann::json mesh = {{"type", "MeshRenderer"}, {"primitive", primitive}};
    // No colour: the renderer shows its material's, which game code may tint.
    if (!color.empty()) mesh["color"] = color;
    return mesh;
}

nlohmann::json Components::Model(const std::string& name, const std::string& color) {
    nlohmann::json mesh = {{"type", "MeshRenderer"}, {"mesh", name}};
    if (!color.empty()) mesh["color"] = color;
    return mesh;
}

nlohmann::json Components::Box(V3 size, V3 center, bool trigger) {
    nlohmann::json c = {{"type", "BoxCollider"}};
    // Compared exactly: a size of 1, 1, 1 is left out, and 1, 2, 1 is written in full.
    if (!(size == V3{1.0, 1.0, 1.0})) c["size"] = ToJson(size);
    Volume(c, center, trigger);
    return c;
}

nlohmann::json Components::Sphere(double radius, V3 center, bool trigger) {
    nlohmann::json c = {{"type", "SphereCollider"}, {"radius", radius}};
    Volume(c, center, trigger);
    return c;
}

nlohmann::json Components::Capsule(double radius, double height, V3 center, bool trigger) {
    nlohmann::json c = {{"type", "CapsuleCollider"}, {"radius", radius}, {"height", height}};
    Volume(c, center, trigger);
    return c;
}

nlohmann::json Components::Body(double mass, bool kinematic, bool gravity, const std::vector<std::string>& constraints) {
    nlohmann::json c = {{"type", "Rigidbody"}, {"mass", mass}};
    if (kinematic) c["isKinematic"] = true;
    // The reverse of the line above: gravity is the usual case, so the key appears when it is off.
    if (!gravity) c["useGravity"] = false;
    if (!constraints.empty()) c["constraints"] = constraints;
    return c;
}

nlohmann::json Components::ConeJoint(const std::string& connectedBodyId, V3 anchor, double swing, double twist) {
    // One swing angle fills both spans, which makes the cone equally wide in both directions;
    // twist stays separate.
    return {{"type", "Joint"},       {"kind", "ConeTwist"},  {"connectedBody", connectedBodyId},
            {"anchor", ToJson(anchor)}, {"swingSpan1", swing}, {"swingSpan2", swing},
            {"twistSpan", twist}};
}

nlohmann::json Components::Ragdoll(const std::vector<std::string>& partIds) {
    return {{"type", "Ragdoll"}, {"parts", partIds}};
}

nlohmann::json Components::NavBox(V3 size, V3 center, bool walkable) {
    // Unlike Box, the size is written even when it is 1, 1, 1.
    nlohmann::json c = {{"type", "NavGeometry"}, {"kind", "Box"}, {"size", ToJson(size)}};
    if (!(center == V3{})) c["center"] = ToJson(center);
    if (!walkable) c["walkable"] = false;
    return c;
}

// A setting whose key is the member's own name, named once.
#define LOOK_SETTING(member) {#member, look.member}

// LOOK_SETTING(loop) becomes {"loop", look.loop}, so renaming such a member of FxLook also renames
// the key in the output. The other keys are spelled out because they differ from their members'
// names.
nlohmann::json Components::Particles(const FxLook& look) {
    nlohmann::json c = {{"type", "ParticleSystem"},
                        {"startColor", look.color},
                        {"startSize", look.size},
                        {"startSpeed", look.speed},
                        {"startLifetime", look.lifetime},
                        {"rateOverTime", look.rate},
                        LOOK_SETTING(duration),
                        LOOK_SETTING(loop),
                        LOOK_SETTING(playOnAwake),
                        LOOK_SETTING(maxParticles),
                        {"shapeAngle", look.angle},
                        {"shapeRadius", look.radius}};
    // A burst of zero or less is left out, whereas gravity below is written for either sign.
    if (look.burst > 0) c["burstCount"] = look.burst;
    if (look.gravity != 0.0) c["gravityModifier"] = look.gravity;
    if (look.world) c["simulationSpace"] = "World";
    return c;
}

#undef LOOK_SETTING

nlohmann::json Components::Animator(const nlohmann::json& controllerDesc) {
    return {{"type", "Animator"}, {"controllerDesc", controllerDesc}};
}

nlohmann::json Components::Game(const std::string& type, nlohmann::json settings) {
    // Set last, so it replaces a "type" already in the settings. They are a copy, so the caller's
    // object stays as it was; a null value turns into an object here, while an array would throw.
    settings["type"] = type;
    return settings;
}

}  // namespace levelgen
