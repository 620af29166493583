#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/content/ComponentReader.h"
#include "engine/content/ComponentRegistry.h"

namespace engine {
namespace {

void ReadParameter(AnimatorControllerDesc::Parameter& p, const ComponentReader& r) {
    r.Require("name", p.name);
    r.Require("type", p.type,
              {{"Float", AnimatorParameterType::Float},
               {"Int", AnimatorParameterType::Int},
               {"Bool", AnimatorParameterType::Bool},
               {"Trigger", AnimatorParameterType::Trigger}});
    if (!r.Has("default")) return;
    switch (p.type) {
        case AnimatorParameterType::Float: r.Get("default", p.defaultFloat); break;
        case AnimatorParameterType::Int: r.Get("default", p.defaultInt); break;
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger: r.Get("default", p.defaultBool); break;
    }
}

void ReadTransition(AnimatorControllerDesc::Transition& t, const ComponentReader& r) {
    r.Get("from", t.from);
    r.Require("to", t.to);
    r.Get("hasExitTime", t.hasExitTime);
    r.Get("exitTime", t.exitTime);
    r.Get("canTransitionToSelf", t.canTransitionToSelf);
    r.GetEach("conditions", t.conditions, [](AnimatorControllerDesc::Condition& c, const ComponentReader& cr) {
        cr.Require("parameter", c.parameter);
        cr.Require("mode", c.mode,
                   {{"If", AnimatorConditionMode::If},
                    {"IfNot", AnimatorConditionMode::IfNot},
                    {"Greater", AnimatorConditionMode::Greater},
                    {"Less", AnimatorConditionMode::Less},
                    {"Equals", AnimatorConditionMode::Equals},
                    {"NotEqual", AnimatorConditionMode::NotEqual}});
        cr.Get("threshold", c.threshold);
    });
}

// {"target": "RightArm", "keys": [{"time": 0.2, "position": [0, 0.2, 0.45], "rotation": [-90, 0, 0]}]}
void ReadTrack(AnimationClip::Track& t, const ComponentReader& r) {
    r.Require("target", t.target);
    r.GetEach("keys", t.keys, [](AnimationClip::Key& k, const ComponentReader& kr) {
        kr.Require("time", k.time);
        kr.Get("position", k.position);
        kr.Get("rotation", k.rotation);
    });
}

void ReadLayer(AnimatorControllerDesc::Layer& l, const ComponentReader& r) {
    r.Get("name", l.name);
    r.Get("defaultWeight", l.defaultWeight);
    r.Get("defaultState", l.defaultState);
    r.GetEach("states", l.states, [](AnimatorControllerDesc::State& s, const ComponentReader& sr) {
        sr.Require("name", s.name);
        sr.Get("length", s.length);
        sr.Get("speed", s.speed);
        sr.Get("loop", s.loop);
        sr.GetEach("clip", s.clip, ReadTrack);
    });
    r.GetEach("transitions", l.transitions, ReadTransition);
}

}  // namespace

bool ReadAnimatorControllerDesc(const ComponentReader& r, AnimatorControllerDesc& out) {
    r.Get("name", out.name);
    r.GetEach("parameters", out.parameters, ReadParameter);
    r.GetEach("layers", out.layers, ReadLayer);
    return !r.failed();
}

void RegisterAnimComponents(ComponentRegistry& registry, AnimatorControllerLookup controllers) {
    registry.Register<Animator>("Animator", [controllers = std::move(controllers)](Animator& a, const ComponentReader& r) {
        r.Get("speed", a.speed);
        if (r.Has("controller") && r.Has("controllerDesc")) {
            r.Fail("controllerDesc", "give either a controller's name or its description, not both");
            return;
        }
        std::string name;
        if (r.Get("controller", name)) {
            auto controller = controllers ? controllers(name) : nullptr;
            if (!controller) {
                r.Fail("controller", "no animator controller named '" + name + "'");
                return;
            }
            a.SetController(std::move(controller));
        }
        AnimatorControllerDesc desc;
        if (r.GetStruct("controllerDesc", [&](const ComponentReader& cr) { ReadAnimatorControllerDesc(cr, desc); })) {
            std::string error;
            auto controller = AnimatorController::Create(desc, error);
            if (!controller) {
                r.Fail("controllerDesc", error);
                return;
            }
            a.SetController(std::move(controller));
        }
    });

    registry.Register<ParticleSystem>("ParticleSystem", [](ParticleSystem& p, const ComponentReader& r) {
        r.Get("startColor", p.startColor);
        r.Get("startSize", p.startSize);
        r.Get("startSpeed", p.startSpeed);
        r.Get("startLifetime", p.startLifetime);
        r.Get("rateOverTime", p.rateOverTime);
        r.Get("burstCount", p.burstCount);
        r.Get("duration", p.duration);
        r.Get("loop", p.loop);
        r.Get("playOnAwake", p.playOnAwake);
        r.Get("maxParticles", p.maxParticles);
        r.Get("gravityModifier", p.gravityModifier);
        r.Get("shapeAngle", p.shapeAngle);
        r.Get("shapeRadius", p.shapeRadius);
        r.Get("simulationSpace", p.simulationSpace,
              {{"Local", ParticleSystemSimulationSpace::Local}, {"World", ParticleSystemSimulationSpace::World}});
        int seed = 0;
        if (r.Get("randomSeed", seed)) p.randomSeed = static_cast<std::uint32_t>(seed);
        if (p.maxParticles < 0) r.Fail("maxParticles", "must not be negative");
    });
}

}  // namespace engine
