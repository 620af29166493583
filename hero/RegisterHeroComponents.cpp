#include "hero/RegisterHeroComponents.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"
#include "hero/CharacterControll.h"
#include "hero/EachIconControll.h"
#include "hero/IconControll.h"

void RegisterHeroComponents(engine::ComponentRegistry& registry) {
    registry.Register<CharacterControll>("CharacterControll", [](CharacterControll& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, Animator);
    });
    registry.Register<IconControll>("IconControll", [](IconControll& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, List_Icon);
    });
    registry.Register<EachIconControll>("EachIconControll", [](EachIconControll& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, IconControll);
    });
}
