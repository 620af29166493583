#pragma once
#include <functional>
#include <memory>
#include <string_view>

#include "engine/anim/AnimatorController.h"

namespace engine {

class FieldReader;
class ComponentRegistry;

// Finds the shared controller a document names ("controller": "Walker"); null when there is none.
using AnimatorControllerLookup = std::function<std::shared_ptr<const AnimatorController>(std::string_view name)>;

// Registers "Animator" and "ParticleSystem" and their settings:
//   Animator: "controller" (a name for `controllers`) or "controllerDesc" (a controller written
//     in place, read by ReadAnimatorControllerDesc), "speed".
//   ParticleSystem: every public setting under its own name; "simulationSpace" is "Local" or
//     "World".
void RegisterAnimComponents(ComponentRegistry& registry, AnimatorControllerLookup controllers = {});

// A controller description as JSON:
//   { "name": "...", "parameters": [ { "name", "type": "Float"|"Int"|"Bool"|"Trigger", "default" } ],
//     "layers": [ { "name", "defaultWeight", "defaultState",
//                   "states": [ { "name", "length", "speed", "loop",
//                                 "clip": [ { "target" (a child's name),
//                                             "keys": [ { "time" (s), "position", "rotation" (Euler
//                                                         degrees; both offsets from rest) } ] } ] } ],
//                   "transitions": [ { "from" (omit: any state), "to", "hasExitTime", "exitTime",
//                                      "canTransitionToSelf",
//                                      "conditions": [ { "parameter", "mode": "If"|"IfNot"|"Greater"|
//                                                        "Less"|"Equals"|"NotEqual", "threshold" } ] } ] } ] }
bool ReadAnimatorControllerDesc(const FieldReader& r, AnimatorControllerDesc& out);

}  // namespace engine
