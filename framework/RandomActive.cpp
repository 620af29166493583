/*
 * Hides the whole list, then shows one entry, picked by index from the shared generator or from
 * the seed alone.
 */
#include "framework/RandomActive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void RandomActive::Start() {
    // With a seed set, an empty list would make the modulo below divide by zero.
    if (gameObjects.empty()) return;
    for (auto& h : gameObjects)
        if (engine::GameObject* obj = h.Get()) obj->SetActive(false);
    const int count = static_cast<int>(gameObjects.size());
    int pick = 0;
    if (seed == 0) {
        pick = engine::Random::Index(count);
    } else {
        // One step of splitmix64: enough mixing for a single uniform pick.
        std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The remainder stays within the list: for three variants it is 0, 1 or 2.
        pick = static_cast<int>(z % static_cast<std::uint64_t>(count));
    }
    if (engine::GameObject* obj = gameObjects[static_cast<std::size_t>(pick)].Get()) obj->SetActive(true);
}
