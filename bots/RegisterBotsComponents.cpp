#include "bots/RegisterBotsComponents.h"

#include "bots/BotControll.h"
#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"

void RegisterBotsComponents(engine::ComponentRegistry& registry) {
    registry.Register<BotControll>("BotControll", [](BotControll& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, Animator);
    });
}
