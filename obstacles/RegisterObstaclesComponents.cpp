#include "obstacles/RegisterObstaclesComponents.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/content/ComponentReader.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "data/GameContent.h"
#include "game/LevelManager.h"
#include "obstacles/BossControll.h"
#include "obstacles/EachTrapControll.h"
#include "obstacles/PieceWall.h"
#include "obstacles/PieceWallControll.h"
#include "obstacles/SpeedUpControll.h"
#include "obstacles/TrapControll.h"
#include "obstacles/WallEndGame.h"

namespace {

void ReadTrapKind(const engine::ComponentReader& r, ::typeTrap& out) {
    r.Get("typeTrap", out,
          {{"Water", ::typeTrap::Water}, {"Abyss", ::typeTrap::Abyss}, {"Wall", ::typeTrap::Wall},
           {"HighWall", ::typeTrap::HighWall}});
}

// "DataGame": "DataGame" names the run's one tuning catalogue.
void ReadDataGame(const engine::ComponentReader& r, std::shared_ptr<DataGame>& out) {
    std::string name;
    if (!r.Get("DataGame", name)) return;
    if (name != "DataGame") {
        r.Fail("DataGame", "names no catalogue (the tuning catalogue is \"DataGame\")");
        return;
    }
    out = GameContent::dataGame();
    if (!out) r.Fail("DataGame", "the tuning catalogue is not loaded");
}

}  // namespace

void RegisterObstaclesComponents(engine::ComponentRegistry& registry) {
    registry.Register<TrapControll>("TrapControll", [](TrapControll& c, const engine::ComponentReader& r) {
        ReadTrapKind(r, c.typeTrap);
        r.GetRef("eachTrapControlls", c.eachTrapControlls);
        ReadDataGame(r, c.DataGame);
        r.GetRef("Position_Bot_Move", c.Position_Bot_Move);
        r.GetRef("Position_Bot_GoBridge", c.Position_Bot_GoBridge);
        r.GetRef("LeftBlock", c.LeftBlock);
        r.GetRef("RightBlock", c.RightBlock);
        r.Get("Number_Trap", c.Number_Trap);
        r.Get("isIce", c.isIce);
        r.GetRef("List_Mesh", c.List_Mesh);
    });

    registry.Register<EachTrapControll>("EachTrapControll", [](EachTrapControll& c, const engine::ComponentReader& r) {
        ReadTrapKind(r, c.typeTrap);
        r.Get("isFirstTrap", c.isFirstTrap);
        r.Get("isLastTrap", c.isLastTrap);
        r.Get("isTrap", c.isTrap);
        if (r.Get("Icon_Pass_Trap", c.Icon_Pass_Trap) && c.Icon_Pass_Trap < 0)
            r.Fail("Icon_Pass_Trap", "must not be negative");
        r.Get("isIce", c.isIce);
        r.GetRef("Ice", c.Ice);
        r.GetRef("HighWall", c.HighWall);
        r.GetRef("Fan", c.Fan);
        r.GetRef("Water", c.Water);
        r.GetRef("FxWater", c.FxWater);
        r.GetRef("FxWind", c.FxWind);
        r.GetRef("FxHighWall", c.FxHighWall);
        r.GetRef("WindAnimation", c.WindAnimation);
        r.GetRef("Ui_Tru", c.Ui_Tru);
        r.GetRef("Text_Tru", c.Text_Tru);
        r.GetRef("Point_Move", c.Point_Move);
        r.GetRef("Point_Die", c.Point_Die);
        r.GetRef("PieceWallControll", c.PieceWallControll);
        r.GetRef("List_Gach", c.List_Gach);
        r.GetRef("Position_Detect", c.Position_Detect);
    });

    // A wall starts unbroken whatever the document says, so the state is no setting.
    registry.Register<PieceWallControll>("PieceWallControll");

    registry.Register<PieceWall>("PieceWall", [](PieceWall& c, const engine::ComponentReader& r) {
        r.GetRef("listPieceWall", c.listPieceWall);
        r.GetRef("PieceWallControll", c.PieceWallControll);
        r.GetRef("eachTrapControll", c.eachTrapControll);
    });

    registry.Register<SpeedUpControll>("SpeedUpControll");

    registry.Register<WallEndGame>("WallEndGame", [](WallEndGame& c, const engine::ComponentReader& r) {
        r.GetRef("List_WallEndGame", c.List_WallEndGame);
    });

    registry.Register<BossControll>("BossControll", [](BossControll& c, const engine::ComponentReader& r) {
        r.GetRef("RigidbodiesRagdoll", c.RigidbodiesRagdoll);
        r.GetRef("animator", c.animator);
        r.GetRef("hero", c.hero);
        r.Get("idHero", c.idHero);
        r.GetRef("GameController", c.GameController);
        r.GetRef("Hips", c.Hips);
        if (c.idHero < 0 || (!c.hero.empty() && c.idHero >= static_cast<int>(c.hero.size())))
            r.Fail("idHero", "must name one of the looks in 'hero'");
    });
}
