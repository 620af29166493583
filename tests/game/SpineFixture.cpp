/*
 * Assembles a whole game in code for the spine tests. SetUp opens the preferences, installs the
 * scripted ad network, fills the catalogues and gives the engine a scene loader; StartGame then
 * loads the templates, publishes the content and asks for scene 0. The loader turns index 0 into
 * the main scene and each higher valid index into a level scene made from the same layout.
 * BuildMain also fills the fixture's raw pointers, so tests may use them only between StartGame
 * and TearDown.
 */
#include "tests/game/SpineFixture.h"

#include <string>

#include "audio/SoundManager.h"
#include "bots/RegisterBotsComponents.h"
#include "data/PlayerDataManager.h"
#include "engine/content/ContentDocument.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Prefs.h"
#include "game/CameraController.h"
#include "data/GameContent.h"
#include "game/GameFSM.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/MapControll.h"
#include "game/MapEndControll.h"
#include "game/RegisterGameComponents.h"
#include "hero/RegisterHeroComponents.h"
#include "platform/AdNetwork.h"
#include "services/AdManager.h"
#include "services/MaxMediationController.h"
#include "ui/PopupChestKey.h"
#include "ui/UiController.h"
#include "ui/UiLose.h"
#include "ui/UiMainLobby.h"
#include "ui/UiTop.h"
#include "ui/UiWin.h"

namespace {

// An icon with one hidden child per super-hero form.
std::string IconDocument() {
    // The ids listed here, "form1" to "form12", have to match the ids of the child objects written
    // below, because List_Icon refers to them by id.
    std::string objects = R"({ "id": "icon", "name": "Icon", "components": [{ "type": "IconControll", "List_Icon": [)";
    for (int k = 1; k <= 12; ++k) objects += (k > 1 ? ", " : "") + ("\"form" + std::to_string(k) + "\"");
    objects += "] }] }";
    // Each child starts with a comma because the icon object always precedes it in the array. It
    // names "icon" twice: once as its parent and once as its component's reference.
    for (int k = 1; k <= 12; ++k)
        objects += R"(, { "id": "form)" + std::to_string(k) +
                   R"(", "parent": "icon", "active": false, "components": [{ "type": "EachIconControll", "IconControll": "icon" }] })";
    return R"({ "objects": [)" + objects + "] }";
}

}  // namespace

void SpineTest::SetUp() {
    std::string error;
    ASSERT_TRUE(engine::Prefs::Open(dir.path(), &error)) << error;
    auto scripted = std::make_unique<ScriptedAdNetwork>();
    // Install takes over the ownership, so the raw pointer has to be read before the move leaves
    // scripted empty.
    ads = scripted.get();
    platform::AdNetwork::Install(std::move(scripted));

    RegisterGameComponents(registry);
    RegisterHeroComponents(registry);
    RegisterBotsComponents(registry);
    templates = std::make_unique<engine::TemplateLibrary>(registry);

    auto tuning = std::make_shared<DataGame>();
    // These three names must equal the names LoadTemplates loads the documents under.
    tuning->Player_Template = "Hero";
    tuning->Bot_Template = "Bot";
    tuning->Icon_Template = "Icon";
    // Entry k: the forms that pass obstacle kind k (water, abyss, wall, high wall).
    tuning->IdHero_Pass_IdTrap = {{1, 8, 5}, {12, 7, 4}, {6, 10, 9}, {11, 2, 3}};
    // One DataGame is shared: BuildLevel hands this same record to the level manager and to each
    // of its maps.
    catalogues.dataGame = tuning;
    auto rewards = std::make_shared<DataRewardEndGame>();
    rewards->Datas = {{TypeEquipment::SKIN, 3, 2, 50}, {TypeEquipment::PET, 1, 3, 80}};
    catalogues.dataRewardEndGame = rewards;

    engine = std::make_unique<engine::Engine>();
    // A fixed seed makes the random draws repeat from run to run.
    engine::Random::Seed(11);
    // The loader reads sceneCount and level when a scene is loaded, not here, so a test can still
    // change them after SetUp. With sceneCount 9, indices 0 to 8 are accepted; index 9 fails with
    // "no scene 9" and is not added to builtScenes.
    engine->scenes().SetLoader([this](int index, engine::Scene& scene, std::string& why) {
        if (index < 0 || index >= sceneCount) {
            why = "no scene " + std::to_string(index);
            return false;
        }
        builtScenes.push_back(index);
        if (index == 0) BuildMain(scene);
        else BuildLevel(scene);
        return true;
    });
}

void SpineTest::TearDown() {
    // The engine goes first, so its scenes and components are destroyed while the templates, the
    // content and the ad network are still in place.
    engine.reset();
    templates.reset();
    // GameContent was given raw pointers to the fixture's catalogues and template library, which
    // end with the test, so it must not keep them.
    GameContent::Set(nullptr, nullptr, 0);
    platform::AdNetwork::Install(nullptr);
    engine::Prefs::Close();
    engine::Time::Reset();
}

void SpineTest::LoadTemplates() {
    // Lets a test call StartGame more than once without loading the same names again.
    if (templates->count() > 0) return;
    engine::ContentError error;
    ASSERT_TRUE(templates->Load("Hero", engine::ContentDocument{"Hero.json", R"({ "objects": [{ "id": "hero", "name": "Hero",
        "components": [{ "type": "CharacterControll" }] }] })"}, error))
        << error.ToString();
    ASSERT_TRUE(templates->Load("Bot", engine::ContentDocument{"Bot.json", R"({ "objects": [{ "id": "bot", "name": "Bot",
        "components": [{ "type": "BotControll" }] }] })"}, error))
        << error.ToString();
    ASSERT_TRUE(templates->Load("Icon", engine::ContentDocument{"Icon.json", IconDocument()}, error)) << error.ToString();
}

void SpineTest::StartGame(int frames) {
    LoadTemplates();
    // The content has to be published before the scene load, since the components created by it
    // may look there. A test that changes sceneCount must do so before this call, which passes the
    // number on.
    GameContent::Set(&catalogues, templates.get(), sceneCount);
    engine->scenes().LoadScene(0);
    Step(frames);
}

void SpineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step(kFrame);
}

void SpineTest::StepSeconds(float seconds) {
    // Adding a half rounds to the nearest frame. Plain truncation could lose one when the division
    // lands just under a whole number; 5.0 seconds gives 300 frames.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    Step(frames);
}

GameState SpineTest::State() const {
    // BuildMain sets game, so this needs StartGame to have been called.
    return static_cast<GameState>(game->GameStateController().GetCurrentState());
}

// Looked up on each call, because a newly loaded level scene brings another LevelManager. Do not
// keep the result across a level change.
LevelManager* SpineTest::Level() const { return engine->FindObjectOfType<LevelManager>(); }

engine::Scene* SpineTest::LevelScene() const {
    auto& scenes = engine->scenes();
    // The second loaded scene is taken to be the level; the result is null while fewer than two
    // are loaded.
    return scenes.sceneCount() > 1 ? &scenes.GetSceneAt(1) : nullptr;
}

bool SpineTest::JoystickEnabled(const char* name) const { return engine::InputSystem::Get().Find(name).enabled(); }

// Objects are created parent first, and references between components are filled in once both ends
// exist. The win, lose and chest screens are switched off before they get their component, so
// those components are added to inactive objects.
void SpineTest::BuildMain(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("Main");
    data = &scene.CreateObject("PlayerData", &root.transform()).AddComponent<PlayerDataManager>();
    data->DataRewardEndGame = catalogues.dataRewardEndGame;

    engine::GameObject& canvas = scene.CreateObject("Canvas", &root.transform());
    ui = &canvas.AddComponent<UiController>();
    engine::GameObject& lobbyObject = scene.CreateObject("UiMainLobby", &canvas.transform());
    lobby = &lobbyObject.AddComponent<UiMainLobby>();
    playButton = &scene.CreateObject("BtnPlay", &lobbyObject.transform());
    lobby->btnHide = playButton;
    engine::GameObject& winObject = scene.CreateObject("UiWin", &canvas.transform());
    winObject.SetActive(false);
    win = &winObject.AddComponent<UiWin>();
    engine::GameObject& loseObject = scene.CreateObject("UiLose", &canvas.transform());
    loseObject.SetActive(false);
    lose = &loseObject.AddComponent<UiLose>();
    engine::GameObject& chestObject = scene.CreateObject("PopupChestKey", &canvas.transform());
    chestObject.SetActive(false);
    ui->PopupChestKey = &chestObject.AddComponent<PopupChestKey>();
    engine::GameObject& topObject = scene.CreateObject("UiTop", &canvas.transform());
    UiTop& top = topObject.AddComponent<UiTop>();
    levelCaption = &scene.CreateObject("Level_Text", &topObject.transform());
    top.Level_Text = levelCaption;
    loading = &scene.CreateObject("Loading", &canvas.transform());
    loading->SetActive(false);
    engine::GameObject& hand = scene.CreateObject("TutHand", &canvas.transform());
    ui->UiMainLobby = lobby;
    ui->UiWin = win;
    ui->UiLose = lose;
    ui->UiTop = &top;
    ui->Loading = loading;
    ui->ObjTutHand = &hand;

    engine::GameObject& cameraObject = scene.CreateObject("Main Camera", &root.transform());
    camera = &cameraObject.AddComponent<CameraController>();
    camera->camera = &cameraObject.AddComponent<engine::Camera>();
    scene.CreateObject("SoundManager", &root.transform()).AddComponent<SoundManager>();

    engine::GameObject& adsObject = scene.CreateObject("AdManager", &root.transform());
    AdManager& adManager = adsObject.AddComponent<AdManager>();
    MaxMediationController& mediation = adsObject.AddComponent<MaxMediationController>();
    // The two ad components point at each other, so the links can only be made after both have
    // been added.
    adManager.MaxMediation = &mediation;
    mediation.adsManager = &adManager;

    engine::GameObject& controller = scene.CreateObject("GameManager", &root.transform());
    game = &controller.AddComponent<GameManager>();
    game->uiController = ui;
    game->mainCamera = camera;
    game->playerDataManager = data;
}

void SpineTest::BuildLevel(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("Level");
    LevelManager& manager = root.AddComponent<LevelManager>();
    manager.DataGame = catalogues.dataGame;
    manager.position_Spawn = level.position_Spawn;
    manager.min_X_Sqawn = level.min_X_Sqawn;
    manager.max_X_Sqawn = level.max_X_Sqawn;
    manager.number_player = level.number_player;
    manager.STT_Player = level.STT_Player;
    // The number of spawn lines decides the number of stages, so adding an entry to position_Spawn
    // is enough to get another map.
    manager.Lv_Max = static_cast<int>(level.position_Spawn.size());
    for (int stage = 0; stage < manager.Lv_Max; ++stage) {
        engine::GameObject& ground = scene.CreateObject("Map" + std::to_string(stage + 1), &root.transform());
        // With the default layout, stage 0 becomes "Map1" at z 5 and stage 1 becomes "Map2" at z
        // 60, each placed on its own spawn line.
        ground.transform().SetLocalPosition(level.position_Spawn[static_cast<std::size_t>(stage)]);
        MapControll& map = ground.AddComponent<MapControll>();
        map.DataGame = catalogues.dataGame;
        map.Ground_Mesh = &ground.AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Plane);
        map.Parent_Instan_Icon = &scene.CreateObject("Icons", &ground.transform()).transform();
        map.numberTrap = level.numberTrap;
        map.idTrap_InMap = level.idTrap_InMap;
        map.Number_Icon_In_Gruond = level.Number_Icon_In_Gruond;
        map.number_Icon_In_a_Row = level.number_Icon_In_a_Row;
        map.Space_Instan_X = 2.0f;
        map.Space_Instan_Z = 3.0f;
        // Appended in stage order, so MapControlls and position_Spawn share the same index.
        manager.MapControlls.emplace_back(&map);
    }
    MapEndControll& end = scene.CreateObject("MapEnd", &root.transform()).AddComponent<MapEndControll>();
    end.Position_Win = level.Position_Win;
    end.Position_Lose_Min = level.Position_Lose_Min;
    end.Position_Lose_Max = level.Position_Lose_Max;
    manager.MapEndControll = &end;
}
