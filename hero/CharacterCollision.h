#pragma once
#include "engine/core/Handle.h"
#include "hero/RacerCollision.h"

namespace engine {
class GameObject;
}

class BossControll;
class CharacterControll;

// The hero's body: the contacts every racer meets, and the hero's own (the boss's fists, bots,
// lane volumes left solid).
class CharacterCollision : public RacerCollision {
public:
    engine::Handle<::CharacterControll> CharacterControll;
    // The level's boss, taken when the component starts.
    engine::Handle<BossControll> Boss;

    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerStay(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;
    void OnCollisionEnter(engine::GameObject& other) override;
    void OnCollisionExit(engine::GameObject& other) override;

private:
    // Start: the boss of the loaded level.
    void Start() override;
};
