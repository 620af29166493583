#pragma once
#include "engine/core/Handle.h"
#include "hero/RacerCollision.h"

namespace engine {
class GameObject;
}

class BotControll;

// A bot's body: the contacts every racer meets, and the bumps with the hero and other bots.
class BotCollision : public RacerCollision {
public:
    engine::Handle<::BotControll> BotControll;

    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerStay(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;
    void OnCollisionEnter(engine::GameObject& other) override;
};
