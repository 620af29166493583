/*
 * Connects the hero's components to content documents: each registration pairs a type name with a
 * reader that fills the component's settings. What racers have in common goes through
 * ReadRacerSettings, which the CharacterControll reader calls before it reads its own three
 * fields. A catalogue name that is wrong, or right but not loaded, is reported through the
 * reader's Fail.
 */
#include "hero/RegisterHeroComponents.h"

#include <memory>
#include <string>

#include "data/GameContent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "hero/CharacterCollision.h"
#include "hero/CharacterControll.h"
#include "hero/EachIconControll.h"
#include "hero/IconControll.h"
#include "hero/PetController.h"
#include "hero/SkinCharacterController.h"
#include "hero/Ui_LootControll.h"

void ReadRacerSettings(Racer& c, const engine::FieldReader& r) {
    READ_FIELDS(r, c, Ui_LootControll, Animator, colli, Heros);
    // "DataGame": "DataGame" names the run's one tuning catalogue.
    if (std::string name; r.Get("DataGame", name)) {
        // The name is checked before the catalogue is fetched, so the two failures stay distinct
        // and a wrong name leaves c.DataGame as it was. With the right name the result is assigned
        // even if null, and that null raises the second failure.
        if (name != "DataGame") r.Fail("DataGame", "names no catalogue (the tuning catalogue is \"DataGame\")");
        else if (!(c.DataGame = GameContent::dataGame())) r.Fail("DataGame", "the tuning catalogue is not loaded");
    }
    READ_FIELDS(r, c, Ragdoll, Position_FxLoot, FxIronMan, FxFrozenMan, FxSuperMan, FxHulk, FxRockMan, FxSpiderMan,
                FxBatMan, FxAquaMan, FxThor, FxBlackPanther, FxDoctorStrange, FxHammerThor, Color_Defaul, Day,
                FxFormBurst, FxShimmer, KoStars);
}

void RegisterHeroComponents(engine::ComponentRegistry& registry) {
    registry.Register<CharacterControll>("CharacterControll", [](CharacterControll& c, const engine::FieldReader& r) {
        ReadRacerSettings(c, r);
        READ_FIELDS(r, c, isUseRiToMove, isUseVeloc, smooth);
    });
    registry.Register<CharacterCollision>("CharacterCollision", [](CharacterCollision& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, CharacterControll);
    });
    registry.Register<Ui_LootControll>("Ui_LootControll", [](Ui_LootControll& c, const engine::FieldReader& r) {
        // The order of List_Icon matters: SetIcon(3) switches on entry 2, so a reordered list
        // shows the wrong badges.
        READ_FIELDS(r, c, textMesh, List_Icon);
    });
    registry.Register<IconControll>("IconControll", [](IconControll& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, List_Icon);
    });
    registry.Register<EachIconControll>("EachIconControll", [](EachIconControll& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, IconControll);
    });
    registry.Register<PetController>("PetController", [](PetController& c, const engine::FieldReader& r) {
        // The pet's id is not read here: SpawnPet writes it on the copy, then calls Init.
        READ_FIELDS(r, c, animator, speedPet, radiusBehindOwner, offsetTimeDelay);
    });
    registry.Register<SkinCharacterController>(
        "SkinCharacterController",
        [](SkinCharacterController& c, const engine::FieldReader& r) { READ_FIELDS(r, c, Hero, animatorShop); });
}
