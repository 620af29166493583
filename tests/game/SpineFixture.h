#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/catalogues/Catalogues.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Engine.h"
#include "framework/GameState.h"
#include "tests/game/ScriptedAdNetwork.h"
#include "tests/support/TestSupport.h"

class CameraController;
class GameManager;
class LevelManager;
class MapControll;
class PlayerDataManager;
class UiController;
class UiLose;
class UiMainLobby;
class UiWin;

// The level every level scene of the fixture holds.
struct LevelLayout {
    int number_player = 4;
    int STT_Player = 2;
    float min_X_Sqawn = -6.0f;
    float max_X_Sqawn = 6.0f;
    // One spawn line per stage, and one map segment per stage.
    std::vector<engine::Vec3> position_Spawn{{0.0f, 1.0f, 5.0f}, {0.0f, 2.0f, 60.0f}};
    int numberTrap = 2;
    std::vector<int> idTrap_InMap{0, 2};
    int Number_Icon_In_Gruond = 6;
    int number_Icon_In_a_Row = 3;
    engine::Vec3 Position_Win{0.0f, 0.0f, 200.0f};
    engine::Vec3 Position_Lose_Min{-9.0f, 0.5f, 180.0f};
    engine::Vec3 Position_Lose_Max{9.0f, 0.5f, 180.0f};
};

// A running game on a fresh data folder: a main scene built as the shipped one is (controller,
// player data, screens, camera, sound, ads) and a scene list of `sceneCount` scenes whose level
// scenes all hold `level`. The ad network is scripted; the preferences live in a temp folder.
class SpineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Loads the main scene; the controller then loads its first level. Steps `frames` frames.
    void StartGame(int frames = 2);
    void Step(int frames = 1);
    // Frames of kFrame until `seconds` of unscaled time have passed.
    void StepSeconds(float seconds);
    GameState State() const;
    LevelManager* Level() const;
    engine::Scene* LevelScene() const;
    bool JoystickEnabled(const char* name) const;

    testing_support::TempDir dir;
    ScriptedAdNetwork* ads = nullptr;
    Catalogues catalogues;
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::TemplateLibrary> templates;
    std::unique_ptr<engine::Engine> engine;
    int sceneCount = 9;  // main, two bonus scenes, the tutorial, five levels
    LevelLayout level;
    std::vector<int> builtScenes;

    GameManager* game = nullptr;
    PlayerDataManager* data = nullptr;
    UiController* ui = nullptr;
    UiMainLobby* lobby = nullptr;
    UiWin* win = nullptr;
    UiLose* lose = nullptr;
    CameraController* camera = nullptr;
    engine::GameObject* playButton = nullptr;
    engine::GameObject* loading = nullptr;
    engine::GameObject* levelCaption = nullptr;

private:
    void BuildMain(engine::Scene& scene);
    void BuildLevel(engine::Scene& scene);
    void LoadTemplates();
};
