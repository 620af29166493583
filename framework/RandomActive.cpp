/*
 * Hides the listed variants, then shows one. A variant that no longer exists still takes part in
 * the draw, so picking it leaves all hidden.
 */
#include "framework/RandomActive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void RandomActive::Start() {
    if (gameObjects.empty()) return;
    for (auto& h : gameObjects)
        if (engine::GameObject* obj = h.Get()) obj->SetActive(false);
    const int pick = engine::Random::Index(static_cast<int>(gameObjects.size()));
    if (engine::GameObject* obj = gameObjects[static_cast<std::size_t>(pick)].Get()) obj->SetActive(true);
}
