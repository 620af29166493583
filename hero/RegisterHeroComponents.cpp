#include "hero/RegisterHeroComponents.h"

#include <memory>
#include <string>

#include "data/GameContent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/content/ComponentReader.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "hero/CharacterCollision.h"
#include "hero/CharacterControll.h"
#include "hero/EachIconControll.h"
#include "hero/IconControll.h"
#include "hero/Ui_LootControll.h"

void ReadRacerSettings(Racer& c, const engine::ComponentReader& r) {
    r.GetRef("Ui_LootControll", c.Ui_LootControll);
    r.GetRef("Animator", c.Animator);
    r.GetRef("colli", c.colli);
    r.GetRef("Heros", c.Heros);
    // "DataGame": "DataGame" names the run's one tuning catalogue.
    if (std::string name; r.Get("DataGame", name)) {
        if (name != "DataGame") r.Fail("DataGame", "names no catalogue (the tuning catalogue is \"DataGame\")");
        else if (!(c.DataGame = GameContent::dataGame())) r.Fail("DataGame", "the tuning catalogue is not loaded");
    }
    r.GetRef("Ragdoll", c.Ragdoll);
    r.GetRef("Position_FxLoot", c.Position_FxLoot);
    r.GetRef("FxIronMan", c.FxIronMan);
    r.GetRef("FxFrozenMan", c.FxFrozenMan);
    r.GetRef("FxSuperMan", c.FxSuperMan);
    r.GetRef("FxHulk", c.FxHulk);
    r.GetRef("FxRockMan", c.FxRockMan);
    r.GetRef("FxSpiderMan", c.FxSpiderMan);
    r.GetRef("FxBatMan", c.FxBatMan);
    r.GetRef("FxAquaMan", c.FxAquaMan);
    r.GetRef("FxThor", c.FxThor);
    r.GetRef("FxBlackPanther", c.FxBlackPanther);
    r.GetRef("FxDoctorStrange", c.FxDoctorStrange);
    r.GetRef("FxHammerThor", c.FxHammerThor);
    r.Get("Color_Defaul", c.Color_Defaul);
    r.GetRef("Day", c.Day);
}

void RegisterHeroComponents(engine::ComponentRegistry& registry) {
    registry.Register<CharacterControll>("CharacterControll", [](CharacterControll& c, const engine::ComponentReader& r) {
        ReadRacerSettings(c, r);
        r.Get("isUseRiToMove", c.isUseRiToMove);
        r.Get("isUseVeloc", c.isUseVeloc);
        r.Get("smooth", c.smooth);
    });
    registry.Register<CharacterCollision>("CharacterCollision", [](CharacterCollision& c, const engine::ComponentReader& r) {
        r.GetRef("CharacterControll", c.CharacterControll);
    });
    registry.Register<Ui_LootControll>("Ui_LootControll", [](Ui_LootControll& c, const engine::ComponentReader& r) {
        r.GetRef("textMesh", c.textMesh);
        r.GetRef("List_Icon", c.List_Icon);
    });
    registry.Register<IconControll>("IconControll", [](IconControll& c, const engine::ComponentReader& r) {
        r.GetRef("List_Icon", c.List_Icon);
    });
    registry.Register<EachIconControll>("EachIconControll", [](EachIconControll& c, const engine::ComponentReader& r) {
        r.GetRef("IconControll", c.IconControll);
    });
}
