#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

class BossControll;
class CharacterControll;

// The hero's body: sorts every contact by the other object's tag and hands it to the hero.
class CharacterCollision : public engine::Component {
public:
    engine::Handle<::CharacterControll> CharacterControll;
    // The level's boss, taken when the component starts.
    engine::Handle<BossControll> Boss;

    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerStay(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;
    void OnCollisionEnter(engine::GameObject& other) override;
    void OnCollisionExit(engine::GameObject& other) override;

    // A taken pick-up: hidden at once, shown again after `a` seconds.
    engine::Routine Delay_Trap_Resqawn(engine::Handle<engine::GameObject> object, float a);

private:
    // Start: the boss of the loaded level.
    void Start() override;
};
