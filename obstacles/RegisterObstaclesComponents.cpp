/*
 * Ties component names used in level content to their C++ types and to the code that fills their
 * fields. Each registration pairs a name with an optional reader, which copies settings from a
 * FieldReader into the component and reports unusable values through Fail. The two helpers at the
 * top cover fields that need more than a plain read: the lane kind, written as a word, and the
 * tuning catalogue, written as a name.
 */
#include "obstacles/RegisterObstaclesComponents.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "data/GameContent.h"
#include "game/LevelManager.h"
#include "game/RegisterGameComponents.h"
#include "obstacles/BossControll.h"
#include "obstacles/EachTrapControll.h"
#include "obstacles/PieceWall.h"
#include "obstacles/PieceWallControll.h"
#include "obstacles/SpeedUpControll.h"
#include "obstacles/TrackKey.h"
#include "obstacles/TrapControll.h"
#include "obstacles/WallEndGame.h"

namespace {

// Shared by the lane and its pieces, so both accept the same four words; a new kind must be added
// to this table before content can name it.
void ReadTrapKind(const engine::FieldReader& r, ::typeTrap& out) {
    r.Get("typeTrap", out,
          {{"Water", ::typeTrap::Water}, {"Abyss", ::typeTrap::Abyss}, {"Wall", ::typeTrap::Wall},
           {"HighWall", ::typeTrap::HighWall}});
}

// "DataGame": "DataGame" names the run's one tuning catalogue.
void ReadDataGame(const engine::FieldReader& r, std::shared_ptr<DataGame>& out) {
    std::string name;
    // When the field yields no name, the pointer stays as it was and no failure is reported.
    if (!r.Get("DataGame", name)) return;
    if (name != "DataGame") {
        r.Fail("DataGame", "names no catalogue (the tuning catalogue is \"DataGame\")");
        return;
    }
    // Fetched while a lane's fields are being read, not at registration, so the catalogue has to
    // be loaded before any lane that names it.
    out = GameContent::dataGame();
    if (!out) r.Fail("DataGame", "the tuning catalogue is not loaded");
}

}  // namespace

void RegisterObstaclesComponents(engine::ComponentRegistry& registry) {
    registry.Register<TrapControll>("TrapControll", [](TrapControll& c, const engine::FieldReader& r) {
        ReadTrapKind(r, c.typeTrap);
        READ_FIELDS(r, c, eachTrapControlls);
        ReadDataGame(r, c.DataGame);
        READ_FIELDS(r, c, Position_Bot_Move, Position_Bot_GoBridge, LeftBlock, RightBlock, Number_Trap, isIce,
                    List_Mesh);
    });

    // The piece's Collider is left out of the reader because Start fetches it from the piece's own
    // object.
    registry.Register<EachTrapControll>("EachTrapControll", [](EachTrapControll& c, const engine::FieldReader& r) {
        ReadTrapKind(r, c.typeTrap);
        READ_FIELDS(r, c, isFirstTrap, isLastTrap, isTrap);
        // A cost below 0 is out of range; 0 is allowed and makes a free piece.
        READ_FIELD(r, c, Icon_Pass_Trap, engine::AtLeast(0));
        READ_FIELDS(r, c, isIce, Ice, HighWall, Fan, Water, FxWater, FxWind, FxHighWall, WindAnimation, Ui_Tru,
                    Text_Tru, Point_Move, Point_Die, PieceWallControll, List_Gach, Position_Detect);
    });

    // A wall starts unbroken whatever the document says, so the state is no setting.
    registry.Register<PieceWallControll>("PieceWallControll");

    registry.Register<PieceWall>("PieceWall", [](PieceWall& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, listPieceWall, PieceWallControll, eachTrapControll);
    });

    // It has no settings to fill, so the name alone is registered.
    registry.Register<SpeedUpControll>("SpeedUpControll");

    registry.Register<TrackKey>("TrackKey", [](TrackKey& c, const engine::FieldReader& r) {
        READ_FIELD(r, c, fxTaken, ReadTemplate);
    });

    registry.Register<WallEndGame>("WallEndGame", [](WallEndGame& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, List_WallEndGame);
    });

    registry.Register<BossControll>("BossControll", [](BossControll& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, RigidbodiesRagdoll, animator, hero, idHero, GameController, Hips);
        // Checked after both fields are read, because the limit depends on the list's size: with
        // three looks, 0 to 2 pass and 3 fails. With an empty list only a negative index fails, so
        // the default look needs no list.
        if (c.idHero < 0 || (!c.hero.empty() && c.idHero >= static_cast<int>(c.hero.size())))
            r.Fail("idHero", "must name one of the looks in 'hero'");
    });
}
