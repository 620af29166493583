#pragma once
#include <string_view>

#include "engine/anim/AnimatorHash.h"

namespace engine {

// Where one layer of an Animator stands: its state and how far through it.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    // Passes through the state: 0 at entry, 1 after one length; keeps growing while looping.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one pass
    float speed = 1.0f;
    bool loop = false;
    bool valid = false;  // false when the layer has no state (no controller)

    // True for the state's own name or its "Layer.State" path.
    bool IsName(std::string_view name) const {
        const int h = AnimatorHash(name);
        return valid && (h == shortNameHash || h == fullPathHash);
    }
};

}  // namespace engine
