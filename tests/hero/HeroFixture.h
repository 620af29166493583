#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/catalogues/DataGame.h"
#include "engine/core/Engine.h"
#include "framework/GameEvents.h"
#include "framework/TypeHuman.h"
#include "framework/typeTrap.h"

class CharacterControll;
class EachTrapControll;
class LevelManager;
class TrapControll;

// Records the names of the events emitted, and one member of choice per event.
class EventLog : public GameEvents::Sink {
public:
    EventLog() { GameEvents::SetSink(this); }
    ~EventLog() override { GameEvents::SetSink(nullptr); }
    void OnGameEvent(std::string_view event, std::initializer_list<GameEvents::Field> fields) override;
    int Count(const std::string& event) const;
    // The text or number of `field` in the last `event`, as text; empty when none.
    std::string Last(const std::string& event, const std::string& field) const;

private:
    struct Entry {
        std::string name;
        std::vector<std::pair<std::string, std::string>> fields;
    };
    std::vector<Entry> entries_;
};

// A small level with one hero: a level record (inactive, so it only holds its settings), the
// hero with a body, an animator and an icon counter, and lanes built on demand.
class HeroTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;
    void Step(int frames = 1);
    void StepSeconds(float seconds);

    // A lane of `kind` ahead of the hero (z 20), with a first, a middle and a last piece.
    TrapControll& MakeLane(typeTrap kind, int cost);
    EachTrapControll& Piece(int index) const;
    // An icon child of `form`, tagged as the tuning names it.
    engine::GameObject& MakeIcon(TypeHuman form);
    void SetStick(float h, float v);

    std::shared_ptr<DataGame> tuning;
    std::unique_ptr<engine::Engine> engine;
    engine::Scene* scene = nullptr;
    LevelManager* level = nullptr;
    CharacterControll* hero = nullptr;
    TrapControll* lane = nullptr;
    std::vector<EachTrapControll*> pieces;
};
