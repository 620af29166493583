#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/levelgen/V3.h"

namespace levelgen {

// One particle effect's look; maps onto the engine's ParticleSystem settings.
struct FxLook {
    std::string color = "#FFFFFF";
    double size = 0.3;
    double speed = 2.0;
    double lifetime = 0.8;
    double rate = 20.0;
    int burst = 0;
    double duration = 1.0;
    bool loop = true;
    bool playOnAwake = true;
    int maxParticles = 64;
    double gravity = 0.0;
    double angle = 25.0;
    double radius = 0.3;
    bool world = false;
};

// The JSON of the engine components the generated documents use.
class Components {
public:
    Components() = delete;

    // A built-in shape tinted through the renderer's own colour.
    static nlohmann::json Mesh(const std::string& primitive, const std::string& color);
    // A generated model (content/models, by name), in its own colours; `color` tints it.
    static nlohmann::json Model(const std::string& name, const std::string& color = {});
    static nlohmann::json Box(V3 size, V3 center = {}, bool trigger = false);
    static nlohmann::json Sphere(double radius, V3 center = {}, bool trigger = false);
    static nlohmann::json Capsule(double radius, double height, V3 center = {}, bool trigger = false);
    // Constraints by name ("FreezeRotation", ...).
    static nlohmann::json Body(double mass, bool kinematic, bool gravity, const std::vector<std::string>& constraints = {});
    static nlohmann::json ConeJoint(const std::string& connectedBodyId, V3 anchor, double swing, double twist);
    static nlohmann::json Ragdoll(const std::vector<std::string>& partIds);
    static nlohmann::json NavBox(V3 size, V3 center = {}, bool walkable = true);
    static nlohmann::json Particles(const FxLook& look);
    // An animator with its controller written in place.
    static nlohmann::json Animator(const nlohmann::json& controllerDesc);
    // A component of a game type with its settings.
    static nlohmann::json Game(const std::string& type, nlohmann::json settings = nlohmann::json::object());
};

}  // namespace levelgen
