/*
 * Binds the component names used in content documents to C++ types and fills the fields of a
 * component from the document. A Register call pairs a name with a reader that copies the fields
 * and then, where values depend on one another, checks the finished component and reports trouble
 * through FieldReader::Fail. LevelManager and MapControll take the tuning catalogue through one
 * shared helper, while templates go through ReadTemplate.
 */
#include "game/RegisterGameComponents.h"

#include <memory>
#include <string>

#include "data/PlayerDataManager.h"
#include "data/catalogues/Catalogues.h"
#include "data/catalogues/DataGame.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldReader.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/nav/NavSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/CameraController.h"
#include "data/GameContent.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/MapControll.h"
#include "game/MapEndControll.h"
#include "obstacles/BossControll.h"
#include "obstacles/TrapControll.h"
#include "obstacles/WallEndGame.h"
#include "ui/UiController.h"

namespace {

// "DataGame": "DataGame" names the run's one tuning catalogue.
void ReadDataGame(const engine::FieldReader& r, std::shared_ptr<DataGame>& out) {
    std::string name;
    // With no name to read, out stays as it was and nothing is reported from here.
    if (!r.Get("DataGame", name)) return;
    if (name != "DataGame") {
        r.Fail("DataGame", "names no catalogue (the tuning catalogue is \"DataGame\")");
        return;
    }
    // out is assigned before the test, so a catalogue that is not loaded leaves it null as well as
    // failing the setting.
    out = GameContent::dataGame();
    if (!out) r.Fail("DataGame", "the tuning catalogue is not loaded");
}

}  // namespace

void ReadTemplate(const engine::FieldReader& r, std::string_view key, engine::Handle<engine::GameObject>& out) {
    std::string name;
    // An empty name is a choice of no template: out is left alone rather than cleared, and no
    // failure is raised.
    if (!r.Get(key, name) || name.empty()) return;
    const engine::TemplateLibrary* library = GameContent::templates();
    // A missing library and an unknown name both end as a null result, so the one check below
    // reports either.
    engine::GameObject* found = library ? library->Find(name) : nullptr;
    if (!found) r.Fail(key, "names no template of the library");
    else out = found;
}

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<GameManager>("GameManager", [](GameManager& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, bonusStepInterstitial, bonusStartIndex, tutorialStartIndex, levelStartIndex, loopLevelMin);
        READ_FIELD(r, c, fxWinTemplate, ReadTemplate);
        READ_FIELDS(r, c, objFxWin, uiController, mainCamera, playerDataManager);
        std::string looks;
        // Read by hand because the document holds a catalogue's name while the component holds the
        // catalogue itself. The name is checked first, so a misspelt one is reported as such even
        // when the catalogue is not loaded.
        if (r.Get("dataTextureSkin", looks)) {
            const Catalogues* content = GameContent::catalogues();
            if (looks != "DataTextureSkin") r.Fail("dataTextureSkin", "names no catalogue (the looks are \"DataTextureSkin\")");
            else if (!content || !content->dataTextureSkin) r.Fail("dataTextureSkin", "the looks catalogue is not loaded");
            else c.dataTextureSkin = content->dataTextureSkin;
        }
        if (c.bonusStepInterstitial.empty()) r.Fail("bonusStepInterstitial", "needs at least one entry");
    });

    registry.Register<LevelManager>("LevelManager", [](LevelManager& c, const engine::FieldReader& r) {
        ReadDataGame(r, c.DataGame);
        READ_FIELDS(r, c, position_Spawn, min_X_Sqawn, max_X_Sqawn);
        // Counts that size what a level creates must stay in a range a race can run with: a
        // thousand racers stall contact processing.
        REQUIRE_FIELD(r, c, number_player, engine::Between(LevelManager::kMinRacers, LevelManager::kMaxRacers));
        // Slots count from 0: with number_player at 4, STT_Player may be 0 to 3, and 4 fails the
        // check further down.
        REQUIRE_FIELDS(r, c, STT_Player);
        READ_FIELDS(r, c, MapControlls);
        REQUIRE_FIELDS(r, c, Lv_Max);
        READ_FIELD(r, c, TrapControlls, [](Point& p, const engine::FieldReader& lanes) {
            READ_FIELDS(lanes, p, list);
        });
        READ_FIELDS(r, c, MapEndControll, WallEndGame, Boss, NavSurface, number_Map);
        // The slot spacing divides by number_player − 1, and every stage needs its spawn line.
        if (c.STT_Player < 0 || c.STT_Player >= c.number_player)
            r.Fail("STT_Player", "must be a slot 0 … number_player − 1");
        // Spare spawn entries are accepted: with Lv_Max 3, two entries fail while three or four
        // pass.
        if (c.Lv_Max < 1) r.Fail("Lv_Max", "a level needs at least one stage");
        else if (static_cast<int>(c.position_Spawn.size()) < c.Lv_Max)
            r.Fail("position_Spawn", "needs one entry per stage");
    });

    registry.Register<MapControll>("MapControll", [](MapControll& c, const engine::FieldReader& r) {
        ReadDataGame(r, c.DataGame);
        READ_FIELDS(r, c, Parent_Instan_Icon, Ground_Mesh);
        // A huge icon count would build that many objects.
        READ_FIELD(r, c, numberTrap, engine::Between(0, MapControll::kMaxGroups));
        READ_FIELDS(r, c, idTrap_InMap);
        READ_FIELD(r, c, Number_Icon_In_Gruond, engine::Between(0, MapControll::kMaxIcons));
        READ_FIELDS(r, c, number_Icon_In_a_Row, Space_Instan_X, Space_Instan_Z, Max_Icon, MaxFind_Icon, MinFind_Icon,
                    hasTrap, idMap);
        // Compared after both fields are read: numberTrap 3 with two kinds fails, with four kinds
        // it passes.
        if (static_cast<int>(c.idTrap_InMap.size()) < c.numberTrap)
            r.Fail("idTrap_InMap", "needs one obstacle kind per icon group");
        // A segment without icons may leave the row length at 0, since there is nothing to lay out
        // in rows.
        if (c.Number_Icon_In_Gruond > 0 && c.number_Icon_In_a_Row < 1)
            r.Fail("number_Icon_In_a_Row", "must be at least 1");
    });

    registry.Register<MapEndControll>("MapEndControll", [](MapEndControll& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, Position_Win, Position_Lose_Min, Position_Lose_Max);
    });

    registry.Register<CameraController>("CameraController", [](CameraController& c, const engine::FieldReader& r) {
        READ_FIELDS(r, c, camera, smoothTime, Instance_High, isMKT, OffSetMKT, RotateMKT, trackScale, arenaScale);
        if (c.trackScale <= 0.0f) r.Fail("trackScale", "must be above 0");
        if (c.arenaScale <= 0.0f) r.Fail("arenaScale", "must be above 0");
    });
}
