#include "game/RegisterGameComponents.h"

#include <memory>
#include <string>

#include "data/PlayerDataManager.h"
#include "data/catalogues/Catalogues.h"
#include "data/catalogues/DataGame.h"
#include "engine/content/ComponentReader.h"
#include "engine/content/ComponentRegistry.h"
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

// A template of the content template library, by name ("" for none).
void ReadTemplate(const engine::ComponentReader& r, std::string_view key, engine::Handle<engine::GameObject>& out) {
    std::string name;
    if (!r.Get(key, name) || name.empty()) return;
    const engine::TemplateLibrary* library = GameContent::templates();
    engine::GameObject* found = library ? library->Find(name) : nullptr;
    if (!found) r.Fail(key, "names no template of the library");
    else out = found;
}

// Counts that size what a level creates must stay in a range a race can run with: a thousand
// racers stall contact processing, and a huge icon count would build that many objects.
void CheckCount(const engine::ComponentReader& r, std::string_view key, int value, int min, int max) {
    if (value < min || value > max)
        r.Fail(key, "must be " + std::to_string(min) + " to " + std::to_string(max) + ", not " + std::to_string(value));
}

void CheckLevelCounts(const LevelManager& c, const engine::ComponentReader& r) {
    CheckCount(r, "number_player", c.number_player, LevelManager::kMinRacers, LevelManager::kMaxRacers);
}

void CheckMapCounts(const MapControll& c, const engine::ComponentReader& r) {
    CheckCount(r, "numberTrap", c.numberTrap, 0, MapControll::kMaxGroups);
    CheckCount(r, "Number_Icon_In_Gruond", c.Number_Icon_In_Gruond, 0, MapControll::kMaxIcons);
}

}  // namespace

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<GameManager>("GameManager", [](GameManager& c, const engine::ComponentReader& r) {
        r.Get("bonusStepInterstitial", c.bonusStepInterstitial);
        r.Get("bonusStartIndex", c.bonusStartIndex);
        r.Get("tutorialStartIndex", c.tutorialStartIndex);
        r.Get("levelStartIndex", c.levelStartIndex);
        r.Get("loopLevelMin", c.loopLevelMin);
        ReadTemplate(r, "fxWinTemplate", c.fxWinTemplate);
        r.GetRef("objFxWin", c.objFxWin);
        r.GetRef("uiController", c.uiController);
        r.GetRef("mainCamera", c.mainCamera);
        r.GetRef("playerDataManager", c.playerDataManager);
        std::string looks;
        if (r.Get("dataTextureSkin", looks)) {
            const Catalogues* content = GameContent::catalogues();
            if (looks != "DataTextureSkin") r.Fail("dataTextureSkin", "names no catalogue (the looks are \"DataTextureSkin\")");
            else if (!content || !content->dataTextureSkin) r.Fail("dataTextureSkin", "the looks catalogue is not loaded");
            else c.dataTextureSkin = content->dataTextureSkin;
        }
        if (c.bonusStepInterstitial.empty()) r.Fail("bonusStepInterstitial", "needs at least one entry");
    });

    registry.Register<LevelManager>("LevelManager", [](LevelManager& c, const engine::ComponentReader& r) {
        ReadDataGame(r, c.DataGame);
        r.Get("position_Spawn", c.position_Spawn);
        r.Get("min_X_Sqawn", c.min_X_Sqawn);
        r.Get("max_X_Sqawn", c.max_X_Sqawn);
        r.Require("number_player", c.number_player);
        r.Require("STT_Player", c.STT_Player);
        r.GetRef("MapControlls", c.MapControlls);
        r.Require("Lv_Max", c.Lv_Max);
        r.GetEach("TrapControlls", c.TrapControlls, [](Point& p, const engine::ComponentReader& lanes) {
            lanes.GetRef("list", p.list);
        });
        r.GetRef("MapEndControll", c.MapEndControll);
        r.GetRef("WallEndGame", c.WallEndGame);
        r.GetRef("Boss", c.Boss);
        r.GetRef("NavSurface", c.NavSurface);
        r.Get("number_Map", c.number_Map);
        // The slot spacing divides by number_player − 1, and every stage needs its spawn line.
        if (c.number_player < 2) r.Fail("number_player", "a level needs at least two racers");
        else if (c.STT_Player < 0 || c.STT_Player >= c.number_player)
            r.Fail("STT_Player", "must be a slot 0 … number_player − 1");
        if (c.Lv_Max < 1) r.Fail("Lv_Max", "a level needs at least one stage");
        else if (static_cast<int>(c.position_Spawn.size()) < c.Lv_Max)
            r.Fail("position_Spawn", "needs one entry per stage");
        CheckLevelCounts(c, r);
    });

    registry.Register<MapControll>("MapControll", [](MapControll& c, const engine::ComponentReader& r) {
        ReadDataGame(r, c.DataGame);
        r.GetRef("Parent_Instan_Icon", c.Parent_Instan_Icon);
        r.GetRef("Ground_Mesh", c.Ground_Mesh);
        r.Get("numberTrap", c.numberTrap);
        r.Get("idTrap_InMap", c.idTrap_InMap);
        r.Get("Number_Icon_In_Gruond", c.Number_Icon_In_Gruond);
        r.Get("number_Icon_In_a_Row", c.number_Icon_In_a_Row);
        r.Get("Space_Instan_X", c.Space_Instan_X);
        r.Get("Space_Instan_Z", c.Space_Instan_Z);
        r.Get("Max_Icon", c.Max_Icon);
        r.Get("MaxFind_Icon", c.MaxFind_Icon);
        r.Get("MinFind_Icon", c.MinFind_Icon);
        r.Get("hasTrap", c.hasTrap);
        r.Get("idMap", c.idMap);
        if (c.numberTrap < 0) r.Fail("numberTrap", "must not be negative");
        else if (static_cast<int>(c.idTrap_InMap.size()) < c.numberTrap)
            r.Fail("idTrap_InMap", "needs one obstacle kind per icon group");
        if (c.Number_Icon_In_Gruond > 0 && c.number_Icon_In_a_Row < 1)
            r.Fail("number_Icon_In_a_Row", "must be at least 1");
        CheckMapCounts(c, r);
    });

    registry.Register<MapEndControll>("MapEndControll", [](MapEndControll& c, const engine::ComponentReader& r) {
        r.Get("Position_Win", c.Position_Win);
        r.Get("Position_Lose_Min", c.Position_Lose_Min);
        r.Get("Position_Lose_Max", c.Position_Lose_Max);
    });

    registry.Register<CameraController>("CameraController", [](CameraController& c, const engine::ComponentReader& r) {
        r.GetRef("camera", c.camera);
        r.Get("smoothTime", c.smoothTime);
        r.Get("Instance_High", c.Instance_High);
        r.Get("isMKT", c.isMKT);
        r.Get("OffSetMKT", c.OffSetMKT);
        r.Get("RotateMKT", c.RotateMKT);
    });
}
