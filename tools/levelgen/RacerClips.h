#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace levelgen {

// The movements of the racers' (and the boss's) animator states: keyframed offsets of the
// ragdoll's parts and of every form's visible limbs, which sit at the same places.
class RacerClips {
public:
    RacerClips() = delete;

    // The clip of the state named `state` (an empty array: the state stands at rest).
    static nlohmann::json For(const std::string& state, double length);
};

}  // namespace levelgen
