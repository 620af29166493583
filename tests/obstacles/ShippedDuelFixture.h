#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/catalogues/Catalogues.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneList.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Engine.h"
#include "framework/GameEvents.h"
#include "tests/support/TestSupport.h"

class BossControll;
class CameraController;
class CharacterControll;
class GameManager;
class LevelManager;
class UiController;

// The game as it ships (main scene, first level, templates, catalogues) on a fresh data folder,
// stepped at 60 frames a second; the duel starts from the hero's jump into the arena, as the
// last lane's exit starts it.
class ShippedDuelTest : public ::testing::Test, public GameEvents::Sink {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // A quick person's taps: one every this many frames.
    static constexpr int kTapFrames = 9;

    void SetUp() override;
    void TearDown() override;
    void OnGameEvent(std::string_view event, std::initializer_list<GameEvents::Field> fields) override;

    void Step(int frames = 1);
    // The race running, then the hero jumps into the arena and lands in its duel.
    void EnterDuel();
    // Clicks the tap button every kTapFrames frames (a click on a hidden or disabled button is
    // lost) until the level has a result or `seconds` have passed.
    void TapUntilResult(float seconds);
    // The same while `going` says so.
    void TapWhile(const std::function<bool()>& going, float seconds);
    void StepUntilResult(float seconds);

    // The events seen, in order, with their first number (or text).
    struct Seen {
        std::string name;
        std::string value;
        long frame;
    };
    std::vector<Seen> events;
    std::vector<std::string> Names() const;
    int Count(const std::string& name) const;

    testing_support::TempDir dir;
    std::optional<Catalogues> catalogues;
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::TemplateLibrary> templates;
    engine::SceneList scenes;
    std::unique_ptr<engine::Engine> engine;
    long frame = 0;
    std::string result;

    GameManager* game = nullptr;
    UiController* ui = nullptr;
    CameraController* camera = nullptr;
    LevelManager* level = nullptr;
    CharacterControll* hero = nullptr;
    BossControll* boss = nullptr;
};
