/*
 * Runs the game level by level: it picks and loads a level scene beside the main one, drives the
 * state machine, and moves the stored record on after a win. LoadLevel drops the old level and
 * starts the next; OnLevelFinishedLoading then takes the new LevelManager, enters the lobby and
 * tunes the difficulty. StartCurrentLevel and EndCurrentLevel carry the level through play to its
 * result. The record in dataLevel links these steps, since the scene index, caption and difficulty
 * are all read from it. Awake must run first, as it makes the state machine the others use.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "audio/SoundManager.h"
#include "data/PlayerDataManager.h"
#include "data/Profile.h"
#include "data/catalogues/DataGame.h"
#include "data/catalogues/TemplateStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "framework/GameEvents.h"
#include "game/CameraController.h"
#include "data/GameContent.h"
#include "game/GameFSM.h"
#include "game/LevelManager.h"
#include "services/AdEnums.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "ui/UiController.h"
#include "ui/UiMainLobby.h"
#include "ui/UiTop.h"

namespace {
constexpr float kEndgameDelay = 0.5f;
constexpr float kFxCartoonSeconds = 0.3f;
constexpr float kFxTeleportSeconds = 1.5f;
constexpr int kBannerId = 1;

std::string LevelTypeName(LevelType type) { return std::to_string(static_cast<int>(type)); }
}  // namespace

// Copies the settings and scene references. The state machine, the profile and the current level
// are left out, so a copy starts without a level and makes its own machine and profile in Awake.
GameManager::GameManager(const GameManager& other)
    : engine::Component(other),
      bonusStepInterstitial(other.bonusStepInterstitial),
      bonusStartIndex(other.bonusStartIndex),
      tutorialStartIndex(other.tutorialStartIndex),
      levelStartIndex(other.levelStartIndex),
      loopLevelMin(other.loopLevelMin),
      fxWinTemplate(other.fxWinTemplate),
      objFxWin(other.objFxWin),
      uiController(other.uiController),
      mainCamera(other.mainCamera),
      playerDataManager(other.playerDataManager),
      dataTextureSkin(other.dataTextureSkin) {}

GameManager::GameManager() = default;
// Defined here because destroying the owned state machine needs GameFSM as a complete type.
GameManager::~GameManager() = default;

void GameManager::Awake() {
    instance_ = this;
    gameStateController = std::make_unique<GameFSM>(*this);
    ::PlayerDataManager* data = playerDataManager.Get();
    if (data) profile = std::make_unique<::Profile>(*data);
    else engine::Log::Error("GameManager: no PlayerDataManager is set; the level record starts new");
    // A shipped game runs silent; the headless runner's --verbose keeps the log on.
    if (switchLogOffAtStart) engine::Log::SetEnabled(false);
    if (data) dataLevel = data->GetDataLevel();
}

void GameManager::OnDestroy() {
    // The check keeps an older controller's destruction from clearing an instance that a newer one
    // has set.
    if (instance_.Get() == this) instance_.Reset();
}

void GameManager::Start() {
    if (AdManager* ads = AdManager::Instance()) ads->Init();
    LoadBannerAds();
    ShowLevelCaption(false);
    LoadLevel();
    if (::UiController* ui = uiController.Get()) ui->Init();
    if (CameraController* camera = mainCamera.Get()) camera->Init();
}

void GameManager::Update() {
    // LoadLevel resets currentLevelManager, so the machine stands still from the unload until the
    // next level reports in. The two hooks below follow the same rule.
    if (currentLevelManager) gameStateController->Update();
}

void GameManager::FixedUpdate() {
    if (currentLevelManager) gameStateController->PhysicsUpdate();
}

void GameManager::LateUpdate() {
    if (currentLevelManager) gameStateController->PostUpdate();
}

::PlayerDataManager* GameManager::PlayerDataManager() const { return playerDataManager.Get(); }
CameraController* GameManager::MainCamera() const { return mainCamera.Get(); }
::UiController* GameManager::CurrentScreens() {
    GameManager* game = Instance();
    return game ? game->UiController() : nullptr;
}

CameraController* GameManager::CurrentCamera() {
    GameManager* game = Instance();
    return game ? game->MainCamera() : nullptr;
}

::UiController* GameManager::UiController() const { return uiController.Get(); }

// A missing level is logged as an error here. Methods of this class for which it is an ordinary
// case, such as SpawnEffWin, read the handle directly.
LevelManager* GameManager::CurrentLevelManager() const {
    LevelManager* level = currentLevelManager.Get();
    if (!level) {
        engine::Log::Error("Level " + std::to_string(dataLevel.Level()) +
                           " does not have a LevelManager or Level has not been loaded!");
    }
    return level;
}

void GameManager::ShowLevelCaption(bool isShown) {
    ::UiController* ui = uiController.Get();
    UiTop* top = ui ? ui->UiTop.Get() : nullptr;
    engine::GameObject* caption = top ? top->Level_Text.Get() : nullptr;
    if (!caption) return;
    // The scene's caption is a placeholder: it names the level being played.
    if (engine::Text* text = isShown ? caption->GetComponentInChildren<engine::Text>(true) : nullptr)
        text->text = "LEVEL " + std::to_string(dataLevel.DisplayLevel());
    caption->SetActive(isShown);
}

void GameManager::ChangeGameState(GameState state) {
    gameStateController->ChangeState(state);
    // Listeners hear of the change after the machine has been told, and also for a value the
    // machine ignores.
    onGameStateChanged.Invoke(state);
}

void GameManager::LoadLevel() {
    if (CameraController* camera = mainCamera.Get()) camera->Init();
    ::UiController* ui = uiController.Get();
    UiMainLobby* lobby = ui ? ui->UiMainLobby.Get() : nullptr;
    engine::GameObject* play = lobby ? lobby->btnHide.Get() : nullptr;
    // The play button stays hidden until the new scene has been requested, so a level cannot be
    // started from it halfway through the swap.
    if (play) play->SetActive(false);
    ShowLevelCaption(false);
    isLevelLoading = true;

    engine::SceneManager& scenes = engine::Engine::Get().scenes();
    // Scene 0 is the main scene and the level sits at 1. On the first load there is just the main
    // scene, so nothing is unloaded.
    if (dataLevel.Level() != 0 && scenes.sceneCount() > 1) scenes.UnloadScene(scenes.GetSceneAt(1).buildIndex());
    currentLevelManager.Reset();

    int index = -1;
    try {
        // This call may change the record as well as read it: a bonus level without a usable scene
        // is moved on to a normal level.
        index = GetCurrentLevelBuildIndex(dataLevel);
    } catch (const std::out_of_range& error) {
        // The stored record cannot name such a kind; this only guards against a broken caller.
        engine::Log::Error(std::string("GameManager: ") + error.what());
    }
    const int count = SceneListCount();
    // Index 0 is the main scene, so it counts as unusable here. With 10 scenes the draw starts at
    // 6 and ends at 9; with 3 it starts at 1.
    if (index <= 0 || index >= count) {
        // One of the last four scenes, but never the main scene itself.
        index = engine::Random::Int(std::max(1, count - 4), count - 1);
    }
    // When the list holds just the main scene, count is 1 and no index can pass, so the fatal
    // error is raised whatever the draw gave.
    if (index >= 1 && index < count) {
        scenes.LoadScene(index, engine::LoadSceneMode::Additive);
        onLevelLoad.Invoke(index, dataLevel.DisplayLevel());
    } else {
        engine::Log::Error("There are no level scenes!");
        onFatalError.Invoke("there are no level scenes: the scene list names only the main scene");
    }

    if (play) play->SetActive(true);
    if (ui) ui->OpenLoading(true);
}

int GameManager::GetCurrentLevelBuildIndex(::DataLevel& record) {
    // Runs until a scene is found or the record has become a normal level. A second pass happens
    // after IncreaseLevel below, which turns a bonus level, or a tutorial without a start index,
    // into a normal one.
    while (record.LevelType() != LevelType::NormalLevel) {
        int base = 0;
        switch (record.LevelType()) {
            case LevelType::Tutorial: base = tutorialStartIndex; break;
            case LevelType::Bonus: base = bonusStartIndex; break;
            default: throw std::out_of_range("levelType " + LevelTypeName(record.LevelType()) + " is no level kind");
        }
        // Levels count from 1, so a bonus start index of 5 and level 3 give scene 7. A start index
        // below 1 means the kind has no scenes.
        if (base >= 1 && base + record.Level() - 1 >= 0) return base + record.Level() - 1;
        if (record.LevelType() == LevelType::Tutorial && base >= 1) {
            // Moving a tutorial on asks for its scene again, which lands back here for ever: a
            // tutorial level before the first tutorial scene takes the fallback scene instead.
            if (!isUnplaceableTutorialReported) {
                isUnplaceableTutorialReported = true;
                engine::Log::Error("GameManager: tutorial level " + std::to_string(record.Level()) +
                                   " lies before the first tutorial scene; the fallback scene loads");
            }
            return FallbackBuildIndex();
        }
        // Skipping a level this way also saves the record and raises the display level by one,
        // just as a win does.
        IncreaseLevel(record);
    }
    // With levelStartIndex 4, level 1 is scene 4. A result past the end of the list is returned as
    // it is and caught by LoadLevel.
    const int index = record.Level() + levelStartIndex - 1;
    if (index > 0) return index;
    return FallbackBuildIndex();
}

int GameManager::FallbackBuildIndex() const {
    // Scene 1 is the first after the main scene; -1 tells the caller that there is none.
    if (SceneListCount() > 1) return 1;
    engine::Log::Error("There are no level scenes!");
    return -1;
}

void GameManager::OnLevelFinishedLoading(LevelManager& levelManager) {
    ShowLevelCaption(true);
    // Set before the state changes, so that code run on entering the lobby can already reach the
    // level through CurrentLevelManager.
    currentLevelManager = &levelManager;
    ChangeGameState(GameState::LOBBY);
    ::UiController* ui = uiController.Get();
    if (ui) ui->OpenLoading(false);
    isLevelLoading = false;
    if (UiMainLobby* lobby = ui ? ui->UiMainLobby.Get() : nullptr) lobby->Show(true, true);
    if (CameraController* camera = mainCamera.Get()) camera->Init();
    if (ui) ui->Init();
    ChooseSky();
    // Needs currentLevelManager from above, since the values it tunes belong to that level's
    // DataGame.
    Init_Setting_Lv();
}

void GameManager::ChooseSky() {
    const TemplateStorage* storage = TemplateStorage::Instance();
    if (!storage || storage->skyboxes.empty()) {
        engine::Log::Warning("GameManager: no sky materials to choose from");
        return;
    }
    const auto& names = storage->skyboxes;
    const std::string& name = names[static_cast<std::size_t>(engine::Random::Index(static_cast<int>(names.size())))];
    // Sky materials are known by name; the drawing client maps the name to its sky.
    engine::RenderSettings::skybox = std::make_shared<engine::Material>(name, "Skybox");
}

void GameManager::Init_Setting_Lv() {
    LevelManager* level = currentLevelManager.Get();
    ::DataGame* tuning = level ? level->DataGame.get() : nullptr;
    if (!tuning) {
        engine::Log::Warning("GameManager: the level has no DataGame to tune");
        return;
    }
    const int d = dataLevel.DisplayLevel();
    ApplyLevelDifficulty(*tuning, d);
    GameEvents::Emit("difficulty", {{"displayLevel", d},
                                    {"Rate_Find_Player", tuning->Rate_Find_Player},
                                    {"Rate_Find_True_Bridge", tuning->Rate_Find_True_Bridge},
                                    {"Rate_Find_When_Has_Weapon", tuning->Rate_Find_When_Has_Weapon},
                                    {"HeartBoss", tuning->HeartBoss},
                                    {"HeartPlayer", tuning->HeartPlayer},
                                    {"TimeBossHit", tuning->TimeBossHit}});
}

// Works on whatever the DataGame already holds, so the rates build up from call to call on the
// same object. Level 1 sets every value afresh and thereby starts the climb over.
void GameManager::ApplyLevelDifficulty(::DataGame& tuning, int d) {
    if (d == 1) {
        tuning.HeartBoss = 1000;
        tuning.HeartPlayer = 1000;
        tuning.TimeBossHit = 100.0f;
        tuning.Rate_Find_Player = 30.0f;
        tuning.Rate_Find_True_Bridge = 10;
        tuning.Rate_Find_When_Has_Weapon = 30;
    } else {
        // The limit is tested before the step, so a rate of 50 still goes to 51 and then stays
        // there; the bridge rate likewise ends at 81.
        if (tuning.Rate_Find_Player <= 50.0f) tuning.Rate_Find_Player += 1.0f;
        if (tuning.Rate_Find_True_Bridge <= 80) tuning.Rate_Find_True_Bridge += 1;
        if (tuning.Rate_Find_When_Has_Weapon <= 50) tuning.Rate_Find_When_Has_Weapon += 1;
    }
    // These fixed values come after the step and replace it. Rate_Find_Player goes from 30 at
    // level 1 to 31 and then 11 at level 2, is 20 at level 3, and has no case at level 4, where
    // the step makes it 21. TimeBossHit keeps its last value between cases: 100, then 80 from
    // level 5, 65 from 10 and 55 from 15.
    switch (d) {
        case 2:
            tuning.Rate_Find_True_Bridge = 40;
            tuning.Rate_Find_Player = 11.0f;
            break;
        case 3:
            tuning.Rate_Find_True_Bridge = 50;
            tuning.Rate_Find_Player = 20.0f;
            break;
        case 5:
            tuning.Rate_Find_True_Bridge = 60;
            tuning.Rate_Find_Player = 30.0f;
            tuning.TimeBossHit = 80.0f;
            break;
        case 10: tuning.TimeBossHit = 65.0f; break;
        case 15: tuning.TimeBossHit = 55.0f; break;
        default: break;
    }
}

void GameManager::StartCurrentLevel() {
    Analytics::LogTapToPlay();
    ChangeGameState(GameState::IN_GAME);
}

engine::Routine GameManager::EndgameAfter(float seconds, LevelResult result) {
    co_await engine::Wait(seconds);
    EndCurrentLevel(result);
}

void GameManager::DelayedEndgame(LevelResult result) { engine::StartRoutine(*this, EndgameAfter(kEndgameDelay, result)); }

void GameManager::EndCurrentLevel(LevelResult result) {
    ChangeGameState(GameState::END_GAME);
    onLevelResult.Invoke(result);
    // The record moves on last, so the end state and the result listeners still see the level just
    // played. After any other result it stays, and the next LoadLevel asks for the same level
    // again.
    if (result == LevelResult::Win) IncreaseLevel(dataLevel);
}

void GameManager::IncreaseLevel(::DataLevel& record) {
    switch (record.LevelType()) {
        case LevelType::NormalLevel: record.SetLevel(GetNextNormalLevel()); break;
        case LevelType::Tutorial:
            // With tutorials from scene 1 and normal levels from scene 4, tutorial level 3 is the
            // last, as 3 + 1 = 4. The test for a missing start index must come first:
            // GetCurrentLevelBuildIndex would call back into this method for such a record,
            // without end.
            if (tutorialStartIndex < 1 || GetCurrentLevelBuildIndex(record) + 1 == levelStartIndex) {
                record.SetLevel(1);
                record.SetLevelType(LevelType::NormalLevel);
            } else {
                record.SetLevel(record.Level() + 1);
            }
            break;
        case LevelType::Bonus:
            if (bonusStepInterstitial.empty()) {
                engine::Log::Warning("GameManager: bonusStepInterstitial is empty; the bonus step stays");
            } else {
                const int last = static_cast<int>(bonusStepInterstitial.size()) - 1;
                // The step stops at the last entry: with steps 3, 5, 8 an index of 2 stays 2 and
                // the count is 8 again. The lookup's lower bound covers a stored index below -1.
                const int step = std::min(record.BonusStepInterstitialIndex() + 1, last);
                record.SetBonusStepInterstitialIndex(step);
                record.SetLevelCountToBonus(bonusStepInterstitial[static_cast<std::size_t>(std::max(step, 0))]);
            }
            record.SetLevel(GetNextNormalLevel());
            record.SetLevelType(LevelType::NormalLevel);
            break;
        default: throw std::out_of_range("levelType " + LevelTypeName(record.LevelType()) + " is no level kind");
    }
    record.SetIsKeyCollected(false);
    // The display level goes up by one each time, even when the level number jumps back into the
    // loop, so the caption and the difficulty keep climbing.
    record.SetDisplayLevel(record.DisplayLevel() + 1);
    if (::PlayerDataManager* data = playerDataManager.Get()) data->SetDataLevel(record);
}

int GameManager::GetNextNormalLevel() {
    ::PlayerDataManager* data = playerDataManager.Get();
    const int maxReached = data ? data->GetMaxLevelReached() : 1;
    const int scenesInList = SceneListCount();
    // This is the number of normal levels: 14 scenes with levelStartIndex 4 give 10, in scenes 4
    // to 13. While the highest level reached is below 10, the next one is simply one higher.
    const int count = scenesInList - levelStartIndex;
    if (maxReached + 1 <= count) return maxReached + 1;

    // A cycle starting past the last level would be empty: it starts at the last level then.
    if (loopLevelMin > scenesInList || loopLevelMin > count) {
        loopLevelMin = count;
        if (count <= 0) return -1;
    }
    // The list is refilled when it runs out, and each draw removes its entry, so no level comes
    // twice within a round.
    if (loopLevels.empty())
        for (int v = loopLevelMin; v <= count; ++v) loopLevels.push_back(v);
    const int position = engine::Random::Index(static_cast<int>(loopLevels.size()));
    const int v = loopLevels[static_cast<std::size_t>(position)];
    loopLevels.erase(loopLevels.begin() + position);
    // The drawn level is the one before the result, wrapping at the end. In a loop from 3 to 10,
    // drawing 5 gives 6 and drawing 10 gives 3, so results stay within the loop.
    return v + 1 > count ? loopLevelMin : v + 1;
}

void GameManager::Revive() {
    if (LevelManager* level = CurrentLevelManager()) level->Revive();
    ChangeGameState(GameState::REVIVE);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundRevive();
}

void GameManager::Pause() {
    engine::Time::timeScale = 0.0f;
    engine::InputSystem::Get().Find("Movement").SetEnabled(false);
}

// Time starts again in every state, but steering stays off in the lobby and after the end of a
// level. The machine is asked whether it has a state first, as it has none before the first level.
void GameManager::Resume() {
    engine::Time::timeScale = 1.0f;
    if (gameStateController->HasCurrentState()) {
        const int state = gameStateController->GetCurrentState();
        if (state == static_cast<int>(GameState::LOBBY) || state == static_cast<int>(GameState::END_GAME)) return;
    }
    engine::InputSystem::Get().Find("Movement").SetEnabled(true);
}

void GameManager::LoadBannerAds() {
    ::PlayerDataManager* data = playerDataManager.Get();
    // Without a PlayerDataManager the no-ads flag cannot be read, and the banner is shown.
    if (data && data->IsNoAds()) return;
    if (AdManager* ads = AdManager::Instance()) ads->ShowBanner(kBannerId);
}

void GameManager::ShowInterAds(std::string_view placement) {
    ::PlayerDataManager* data = playerDataManager.Get();
    if (data && data->IsNoAds()) return;
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial(placement, AdEnums::INTERSTITIAL);
}

// The count includes the main scene, so level scenes have the indices 1 to count - 1.
int GameManager::SceneListCount() const { return GameContent::sceneCount(); }

void GameManager::SpawnEffWin() {
    const CameraController* controller = mainCamera.Get();
    const engine::Camera* camera = controller ? controller->Camera() : nullptr;
    LevelManager* level = currentLevelManager.Get();
    if (!camera || !level) return;
    const engine::Vec3 at = camera->ViewportToWorldPoint(engine::Vec3(0.5f, 0.3f, 0.0f));
    if (engine::GameObject* placed = objFxWin.Get()) {
        // Switching it off first gives the placed effect a new activation at the new place even if
        // it is still on from an earlier win.
        placed->SetActive(false);
        placed->transform().SetPosition(at);
        placed->SetActive(true);
        return;
    }
    const engine::GameObject* original = fxWinTemplate.Get();
    if (!original) return;
    // Under the level's root, so the effect is unloaded with the level.
    engine::GameObject& effect = engine::Engine::Get().Instantiate(*original, level->transform().root());
    effect.transform().SetPosition(at);
    effect.transform().SetRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void GameManager::Instan_Fx_Cartoon(engine::Transform& parent) {
    // The routine is started on this controller, not on the parent the effect is attached to.
    if (const TemplateStorage* storage = TemplateStorage::Instance())
        engine::StartRoutine(*this, TemplateStorage::TimedEffect(storage->FxCartoon, kFxCartoonSeconds, &parent));
}

void GameManager::Instan_Fx_Teleport(engine::Transform& parent) {
    if (const TemplateStorage* storage = TemplateStorage::Instance())
        engine::StartRoutine(*this, TemplateStorage::TimedEffect(storage->FxTeleport, kFxTeleportSeconds, &parent));
}
