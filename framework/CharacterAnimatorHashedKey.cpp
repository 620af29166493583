#include "framework/CharacterAnimatorHashedKey.h"

#include <string>
#include <unordered_map>

#include "engine/anim/Animator.h"

int CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction action) {
    static std::unordered_map<std::int32_t, int> keys;
    const auto value = static_cast<std::int32_t>(action);
    auto it = keys.find(value);
    if (it == keys.end()) {
        // A value outside the enumeration is named by its number, as its text form would be.
        const std::string name = IsDefined(action) ? std::string(ToString(action)) : std::to_string(value);
        it = keys.emplace(value, engine::Animator::StringToHash(name)).first;
    }
    return it->second;
}
