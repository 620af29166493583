#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataLevel.h"
#include "framework/MulticastAction.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "framework/GameState.h"
#include "framework/LevelResult.h"

class CameraController;
class DataGame;
struct DataTextureSkin;
class GameFSM;
class LevelManager;
class PlayerDataManager;
class Profile;
class UiController;

// The one long-lived game controller, in the main scene for the whole run. Owns the game-state
// machine and the player's Profile, chooses, loads and unloads the level scenes, takes the
// level's LevelManager when it announces itself, starts and ends the race, advances the level
// record after a win, and offers revive, pause and resume. Main thread only.
class GameManager : public engine::Component {
public:
    GameManager();
    // A copy keeps the settings; machine, profile, record and level start afresh.
    GameManager(const GameManager& other);
    ~GameManager() override;

    // The controller, set when it is created; null when there is none.
    static GameManager* Instance() { return instance_.Get(); }
    // The running controller's screens and camera; null while there is no controller (or it
    // has none).
    static ::UiController* CurrentScreens();
    static CameraController* CurrentCamera();

    // --- Settings (set on the object in the main scene) ---
    // Level counts between bonus levels, indexed by DataLevel.bonusStepInterstitialIndex.
    std::vector<int> bonusStepInterstitial{5};
    // Scene-list indices of the first bonus, tutorial and normal level scenes; normal levels
    // run from levelStartIndex to the last scene.
    int bonusStartIndex = 1;
    int tutorialStartIndex = 3;
    int levelStartIndex = 4;
    // Lowest level replayed once every normal level has been played.
    int loopLevelMin = 5;
    // The win effect's template, and an optional win effect already placed.
    engine::Handle<engine::GameObject> fxWinTemplate;
    engine::Handle<engine::GameObject> objFxWin;
    engine::Handle<::UiController> uiController;
    engine::Handle<CameraController> mainCamera;
    engine::Handle<::PlayerDataManager> playerDataManager;
    // The per-form looks, for the appearance code; no behaviour here reads it.
    std::shared_ptr<const ::DataTextureSkin> dataTextureSkin;

    // Switch the engine's log off when the controller is created (the headless runner's
    // --verbose clears it).
    inline static bool switchLogOffAtStart = true;

    // --- Operations ---
    // Loads the level DataLevel designates beside the main scene, unloading the previous one.
    void LoadLevel();
    // Scene-list index of the level the record designates (may advance a bonus or tutorial
    // record it cannot place). Throws std::out_of_range for a record of no known kind.
    int GetCurrentLevelBuildIndex(::DataLevel& record);
    // The level scene has started: lobby state, lobby screen, sky and difficulty.
    void OnLevelFinishedLoading(LevelManager& levelManager);
    // The lobby's play button: the tap-to-play event, then the race.
    void StartCurrentLevel();
    // The race is decided: END_GAME follows 0.5 s of game time later.
    void DelayedEndgame(LevelResult result);
    // Ends the level now; a win then advances the level record.
    void EndCurrentLevel(LevelResult result);
    // Advances the record by its kind and stores it. Throws std::out_of_range for a record
    // of no known kind.
    void IncreaseLevel(::DataLevel& record);
    // The next normal level: the next unplayed one, else a draw from the replay cycle.
    int GetNextNormalLevel();
    // Applies the level's difficulty (by DataLevel.displayLevel) to the tuning record.
    void Init_Setting_Lv();
    // One level's step of the difficulty: display level d's changes to the tuning. Applied for
    // every level in turn, as playing through does, the changes accumulate.
    static void ApplyLevelDifficulty(::DataGame& tuning, int d);
    // After a watched revive video: the race goes on in REVIVE.
    void Revive();
    // Time scale 0 and the "Movement" stick off; Resume undoes it (the stick stays off in
    // the lobby and on the end screen).
    void Pause();
    void Resume();
    // Advertising gates: nothing at all is requested while the ad removal is owned.
    void LoadBannerAds();
    void ShowInterAds(std::string_view placement);
    // Effects.
    void SpawnEffWin();
    void Instan_Fx_Cartoon(engine::Transform& parent);
    void Instan_Fx_Teleport(engine::Transform& parent);

    // --- Accessors ---
    int CurrentLevel() const { return dataLevel.Level(); }
    GameFSM& GameStateController() const { return *gameStateController; }
    ::DataLevel& DataLevel() { return dataLevel; }
    const ::DataLevel& DataLevel() const { return dataLevel; }
    // Null only when no PlayerDataManager was set.
    ::Profile* Profile() const { return profile.get(); }
    ::PlayerDataManager* PlayerDataManager() const;
    CameraController* MainCamera() const;
    ::UiController* UiController() const;
    // The loaded level's LevelManager; null, with an error in the log, while none is ready.
    LevelManager* CurrentLevelManager() const;
    bool IsLevelLoading() const { return isLevelLoading; }
    // Level numbers of the current replay cycle not yet drawn.
    const std::vector<int>& LoopLevels() const { return loopLevels; }
    // Number of scenes in the scene list.
    int SceneListCount() const;

    // Observers for tools and the headless runner: every game-state change, every level load
    // started (scene-list index, display level) and every level result.
    MulticastAction<GameState> onGameStateChanged;
    MulticastAction<int, int> onLevelLoad;
    MulticastAction<LevelResult> onLevelResult;
    // An error that stops the game from playing (no level to load). It is raised whatever the
    // log switch says: the runner ends the run with it, the window shows it.
    MulticastAction<const std::string&> onFatalError;

private:
    // Creation: Instance, the machine and the Profile, the log off, the level record.
    void Awake() override;
    // Before the first frame: ads, banner, first level, screens and camera.
    void Start() override;
    // The scene a record no rule places takes: 1, or -1 (logged) with no level scene at all.
    int FallbackBuildIndex() const;
    // The machine runs only while a level is loaded.
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void ChangeGameState(GameState state);
    engine::Routine EndgameAfter(float seconds, LevelResult result);
    void ShowLevelCaption(bool isShown);
    // Sets the sky to a uniformly drawn entry of the content storage's sky list.
    void ChooseSky();

    inline static engine::Handle<GameManager> instance_;

    engine::Fresh<GameFSM> gameStateController;
    engine::Fresh<::Profile> profile;
    ::DataLevel dataLevel;
    engine::Handle<LevelManager> currentLevelManager;
    bool isLevelLoading = false;
    std::vector<int> loopLevels;
    // A tutorial record no scene can hold is logged on its first load only.
    bool isUnplaceableTutorialReported = false;
};
