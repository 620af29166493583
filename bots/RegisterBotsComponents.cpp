/*
 * Tells the content registry how to fill the two bot components from a document: each callback
 * gets a component and a field reader, and BotControll takes the common racer settings before its
 * own NavAgent field.
 */
#include "bots/RegisterBotsComponents.h"

#include "bots/BotCollision.h"
#include "bots/BotControll.h"
#include "engine/nav/NavAgent.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"
#include "hero/RegisterHeroComponents.h"

void RegisterBotsComponents(engine::ComponentRegistry& registry) {
    registry.Register<BotControll>("BotControll", [](BotControll& c, const engine::FieldReader& r) {
        ReadRacerSettings(c, r);
        READ_FIELDS(r, c, NavAgent);
    });
    registry.Register<BotCollision>("BotCollision", [](BotCollision& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, BotControll);
    });
}
