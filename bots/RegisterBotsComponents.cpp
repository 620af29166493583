#include "bots/RegisterBotsComponents.h"

#include "bots/BotControll.h"
#include "engine/anim/Animator.h"
#include "engine/content/ComponentReader.h"
#include "engine/content/ComponentRegistry.h"
#include "hero/RegisterHeroComponents.h"

void RegisterBotsComponents(engine::ComponentRegistry& registry) {
    registry.Register<BotControll>("BotControll", [](BotControll& c, const engine::ComponentReader& r) {
        ReadRacerSettings(c, r);
    });
}
