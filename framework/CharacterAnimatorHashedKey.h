#pragma once
#include "framework/CharacterAction.h"

// Animator parameter keys of the character actions, each worked out once from the member's
// name ("Run" → Animator::StringToHash("Run")) and then served from the cache.
class CharacterAnimatorHashedKey {
public:
    CharacterAnimatorHashedKey() = delete;

    static int ToAnimatorHashedKey(CharacterAction action);
};
