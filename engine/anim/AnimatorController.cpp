/*
 * Turns a plain controller description into a checked, immutable controller in which names have
 * become hashes and indices. Create works in dependency order: parameters first, then for each
 * layer its states and clips, its default state and last its transitions, since each step looks up
 * what the earlier ones stored. The first fault ends the build with a null result and a message
 * that gives its place. The two lookup methods then answer by hash, with −1 for no match.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorHash.h"

namespace engine {
namespace {

// The pairs of comparison and parameter type that Create accepts. A trigger can only be tested for
// being set, and equality tests are for ints only, so a float has to use Greater or Less.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return type == AnimatorParameterType::Int;
    }
    // Reached only by a mode value outside the enumerators, which then fits no type.
    return false;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Create(const AnimatorControllerDesc& desc,
                                                                      std::string& error) {
    // The constructor is private, so std::make_shared could not call it. The object stays mutable
    // here and becomes const on return; an early return frees the partial build.
    std::shared_ptr<AnimatorController> c(new AnimatorController());
    const std::string where = "animator controller '" + desc.name + "'";
    c->name_ = desc.name;

    for (const auto& p : desc.parameters) {
        if (p.name.empty()) {
            error = where + ": a parameter has no name";
            return nullptr;
        }
        const int key = AnimatorHash(p.name);
        // Duplicates are found by key, so two different names with the same hash are refused as
        // well; a lookup by key could not tell them apart.
        if (c->FindParameter(key) >= 0) {
            error = where + ": parameter '" + p.name + "' is declared twice";
            return nullptr;
        }
        c->parameters_.push_back(p);
        c->parameterKeys_.push_back(key);
    }

    for (std::size_t li = 0; li < desc.layers.size(); ++li) {
        const auto& ld = desc.layers[li];
        Layer layer;
        // An unnamed layer gets its name from its index: "Base Layer" for 0, "Layer 2" for 2. The
        // name matters beyond messages, as it goes into each state's full-path hash.
        layer.name = !ld.name.empty() ? ld.name : (li == 0 ? "Base Layer" : "Layer " + std::to_string(li));
        layer.defaultWeight = ld.defaultWeight;
        const std::string lwhere = where + ", layer '" + layer.name + "'";
        if (ld.states.empty()) {
            error = lwhere + ": no states";
            return nullptr;
        }
        for (const auto& sd : ld.states) {
            if (sd.name.empty()) {
                error = lwhere + ": a state has no name";
                return nullptr;
            }
            // Written as a negated comparison so that a NaN length fails too. Speed only has to be
            // finite; zero and negative values pass.
            if (!(sd.length > 0.0f) || !std::isfinite(sd.length) || !std::isfinite(sd.speed)) {
                error = lwhere + ", state '" + sd.name + "': length must be a positive number of seconds";
                return nullptr;
            }
            const int hash = AnimatorHash(sd.name);
            for (const auto& s : layer.states)
                if (s.nameHash == hash) {
                    error = lwhere + ": state '" + sd.name + "' is declared twice";
                    return nullptr;
                }
            std::shared_ptr<const AnimationClip> clip;
            if (!sd.clip.empty()) {
                std::string clipError;
                clip = AnimationClip::Create(sd.clip, sd.length, clipError);
                if (!clip) {
                    error = lwhere + ", state '" + sd.name + "': " + clipError;
                    return nullptr;
                }
                // Gathers each child name once per layer, in order of first appearance, however
                // many states move it.
                for (const auto& track : clip->tracks())
                    if (std::find(layer.targets.begin(), layer.targets.end(), track.target) == layer.targets.end())
                        layer.targets.push_back(track.target);
            }
            layer.states.push_back({sd.name, hash, AnimatorHash(layer.name + "." + sd.name), sd.length, sd.speed,
                                    sd.loop, std::move(clip), {}});
        }
        // Runs only after all states are read, because a later state can still add targets. If
        // state 0 moves just "Arm" and state 1 just "Leg", the targets are Arm, Leg and the track
        // lists become {0, −1} and {−1, 0}.
        for (auto& state : layer.states)
            for (const auto& target : layer.targets) state.targetTracks.push_back(state.clip ? state.clip->FindTrack(target) : -1);
        // Looks among this layer's states by short name only, so the description cannot use a
        // "Layer.State" path here.
        auto findState = [&](const std::string& name) {
            const int hash = AnimatorHash(name);
            for (std::size_t i = 0; i < layer.states.size(); ++i)
                if (layer.states[i].nameHash == hash) return static_cast<int>(i);
            return -1;
        };
        // Index 0 is valid for an empty name because a layer without states was refused above.
        layer.defaultState = ld.defaultState.empty() ? 0 : findState(ld.defaultState);
        if (layer.defaultState < 0) {
            error = lwhere + ": default state '" + ld.defaultState + "' does not exist";
            return nullptr;
        }

        // Any-state transitions are tried first, then the others in their given order.
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& td : ld.transitions) {
                // Pass 0 keeps the transitions with an empty source, pass 1 the rest. Given A→B,
                // any→C, B→A, the stored order is any→C, A→B, B→A.
                if (td.from.empty() != (pass == 0)) continue;
                const std::string twhere =
                    lwhere + ", transition '" + (td.from.empty() ? "Any State" : td.from) + "' -> '" + td.to + "'";
                Transition t{};
                t.from = td.from.empty() ? -1 : findState(td.from);
                t.to = findState(td.to);
                // A source of −1 means any state when the name was empty but a failed lookup
                // otherwise, so the name has to be tested along with the index.
                if ((!td.from.empty() && t.from < 0) || t.to < 0) {
                    error = twhere + ": no such state";
                    return nullptr;
                }
                // With neither, nothing would hold the transition back, as an empty list of
                // conditions is met trivially.
                if (td.conditions.empty() && !td.hasExitTime) {
                    error = twhere + ": needs a condition or an exit time";
                    return nullptr;
                }
                // The conditions of all the layer's transitions share one array, and each
                // transition keeps its start and count. After a first transition with two
                // conditions, the next starts at 2. This must be read before the loop below
                // appends.
                t.firstCondition = static_cast<int>(layer.conditions.size());
                t.conditionCount = static_cast<int>(td.conditions.size());
                t.hasExitTime = td.hasExitTime;
                t.exitTime = td.exitTime;
                t.canTransitionToSelf = td.canTransitionToSelf;
                for (const auto& cd : td.conditions) {
                    const int p = c->FindParameter(AnimatorHash(cd.parameter));
                    if (p < 0) {
                        error = twhere + ": parameter '" + cd.parameter + "' is not declared";
                        return nullptr;
                    }
                    if (!ModeFits(cd.mode, c->parameters_[p].type)) {
                        error = twhere + ": the condition does not suit the type of parameter '" + cd.parameter + "'";
                        return nullptr;
                    }
                    layer.conditions.push_back({p, cd.mode, cd.threshold});
                }
                layer.transitions.push_back(t);
            }
        }
        c->layers_.push_back(std::move(layer));
    }
    return c;
}

// The position found in the key list also indexes the parameters, since Create appends to both
// together. Create calls this while the list is still growing, which is how it detects duplicates.
int AnimatorController::FindParameter(int key) const {
    for (std::size_t i = 0; i < parameterKeys_.size(); ++i)
        if (parameterKeys_[i] == key) return static_cast<int>(i);
    return -1;
}

// Accepts either hash of a state and returns the first match; a layer out of range gives −1 like
// an unknown state.
int AnimatorController::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const auto& states = layers_[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
