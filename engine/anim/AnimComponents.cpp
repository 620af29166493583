/*
 * Turns JSON fields into animators, particle systems and controller descriptions.
 * RegisterAnimComponents gives the registry one reader for each component; the animator's takes a
 * controller by name from the lookup, or reads a description in place and builds a controller from
 * it. The description readers nest as the data does: layers hold states and transitions, states
 * hold tracks, tracks hold keys. They only fill plain structs, and AnimatorController::Create then
 * accepts or refuses the whole.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"

namespace engine {
namespace {

void ReadParameter(AnimatorControllerDesc::Parameter& p, const FieldReader& r) {
    REQUIRE_FIELDS(r, p, name);
    // The type is read before the default, because it decides which of the default fields that
    // value goes to.
    REQUIRE_FIELD(r, p, type,
                  {{"Float", AnimatorParameterType::Float},
                   {"Int", AnimatorParameterType::Int},
                   {"Bool", AnimatorParameterType::Bool},
                   {"Trigger", AnimatorParameterType::Trigger}});
    if (!r.Has("default")) return;
    switch (p.type) {
        case AnimatorParameterType::Float: r.Get("default", p.defaultFloat); break;
        case AnimatorParameterType::Int: r.Get("default", p.defaultInt); break;
        case AnimatorParameterType::Bool:
        // A trigger has no default of its own kind; it starts from the same bool field as a Bool.
        case AnimatorParameterType::Trigger: r.Get("default", p.defaultBool); break;
    }
}

void ReadTransition(AnimatorControllerDesc::Transition& t, const FieldReader& r) {
    READ_FIELDS(r, t, from);
    REQUIRE_FIELDS(r, t, to);
    READ_FIELDS(r, t, hasExitTime, exitTime, canTransitionToSelf);
    READ_FIELD(r, t, conditions, [](AnimatorControllerDesc::Condition& c, const FieldReader& cr) {
        REQUIRE_FIELDS(cr, c, parameter);
        REQUIRE_FIELD(cr, c, mode,
                      {{"If", AnimatorConditionMode::If},
                       {"IfNot", AnimatorConditionMode::IfNot},
                       {"Greater", AnimatorConditionMode::Greater},
                       {"Less", AnimatorConditionMode::Less},
                       {"Equals", AnimatorConditionMode::Equals},
                       {"NotEqual", AnimatorConditionMode::NotEqual}});
        // The threshold may be left out, since If and IfNot test only the parameter's bool.
        READ_FIELDS(cr, c, threshold);
    });
}

// {"target": "RightArm", "keys": [{"time": 0.2, "position": [0, 0.2, 0.45], "rotation": [-90, 0, 0]}]}
void ReadTrack(AnimationClip::Track& t, const FieldReader& r) {
    REQUIRE_FIELDS(r, t, target);
    READ_FIELD(r, t, keys, [](AnimationClip::Key& k, const FieldReader& kr) {
        REQUIRE_FIELDS(kr, k, time);
        READ_FIELDS(kr, k, position, rotation);
    });
}

void ReadLayer(AnimatorControllerDesc::Layer& l, const FieldReader& r) {
    READ_FIELDS(r, l, name, defaultWeight, defaultState);
    READ_FIELD(r, l, states, [](AnimatorControllerDesc::State& s, const FieldReader& sr) {
        REQUIRE_FIELDS(sr, s, name);
        READ_FIELDS(sr, s, length, speed, loop);
        READ_FIELD(sr, s, clip, ReadTrack);
    });
    READ_FIELD(r, l, transitions, ReadTransition);
}

}  // namespace

bool ReadAnimatorControllerDesc(const FieldReader& r, AnimatorControllerDesc& out) {
    READ_FIELDS(r, out, name);
    READ_FIELD(r, out, parameters, ReadParameter);
    READ_FIELD(r, out, layers, ReadLayer);
    return !r.failed();
}

void RegisterAnimComponents(ComponentRegistry& registry, AnimatorControllerLookup controllers) {
    registry.Register<Animator>("Animator", [controllers = std::move(controllers)](Animator& a, const FieldReader& r) {
        READ_FIELDS(r, a, speed);
        if (r.Has("controller") && r.Has("controllerDesc")) {
            r.Fail("controllerDesc", "give either a controller's name or its description, not both");
            return;
        }
        std::string name;
        if (r.Get("controller", name)) {
            // An empty std::function throws when called, so without a lookup each name is simply
            // reported as not found.
            auto controller = controllers ? controllers(name) : nullptr;
            if (!controller) {
                r.Fail("controller", "no animator controller named '" + name + "'");
                return;
            }
            a.SetController(std::move(controller));
        }
        AnimatorControllerDesc desc;
        // The bool from ReadAnimatorControllerDesc is dropped; GetStruct's result decides whether
        // a controller is built. A controller written in place belongs to this animator's document
        // alone, while a named one is shared.
        if (r.GetStruct("controllerDesc", [&](const FieldReader& cr) { ReadAnimatorControllerDesc(cr, desc); })) {
            std::string error;
            auto controller = AnimatorController::Create(desc, error);
            if (!controller) {
                r.Fail("controllerDesc", error);
                return;
            }
            a.SetController(std::move(controller));
        }
    });

    registry.Register<ParticleSystem>("ParticleSystem", [](ParticleSystem& p, const FieldReader& r) {
        READ_FIELDS(r, p, startColor, startSize, startSpeed, startLifetime, rateOverTime, burstCount, duration, loop,
                    playOnAwake, maxParticles, gravityModifier, shapeAngle, shapeRadius);
        READ_FIELD(r, p, simulationSpace,
                   {{"Local", ParticleSystemSimulationSpace::Local}, {"World", ParticleSystemSimulationSpace::World}});
        int seed = 0;
        // The seed is read as a signed int and converted, so -1 becomes 4294967295.
        if (r.Get("randomSeed", seed)) p.randomSeed = static_cast<std::uint32_t>(seed);
        // Zero is accepted. The value is already stored at this point, so a negative one is
        // reported, not replaced.
        if (p.maxParticles < 0) r.Fail("maxParticles", "must not be negative");
    });
}

}  // namespace engine
