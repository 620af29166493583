// Bots on the crowd: a steady racing frame of the last normal level with all its bots, and a
// long generated track with many racers walking at once (to show how the frame grows).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "tests/support/ShippedGame.h"
#include "bench/support/HeapCount.h"
#include "bots/BotCollision.h"
#include "bots/BotControll.h"
#include "data/catalogues/DataGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/LevelManager.h"
#include "game/MapControll.h"

namespace {

using testing_support::ShippedGame;
using bench_support::TimeFramesCountingHeap;

// A fixed step, so the simulated time per frame does not depend on the speed of the machine.
constexpr float kFrame = 1.0f / 60.0f;
// Scene 4 is normal level 1.
constexpr int kLevel24Scene = 4 + 23;

// Level 24 once its race runs and the bots hunt, chase and take lanes.
void BM_Level24RacingFrame(benchmark::State& state) {
    ShippedGame game;
    // The reason is reported as the benchmark's error, and the return keeps a game that failed to
    // load from being stepped.
    if (!game.ok()) {
        state.SkipWithError(game.why().c_str());
        return;
    }
    if (!game.PlayScene(kLevel24Scene)) {
        state.SkipWithError("level 24's race never started");
        return;
    }
    // These 600 steps run outside the timed loop, so the start of the race is not measured.
    game.Step(600);
    TimeFramesCountingHeap(state, [&] { game.Step(); });
}
BENCHMARK(BM_Level24RacingFrame)->Unit(benchmark::kMicrosecond);

// A 2 km walkable track with n bots walking down it side by side, bumping and giving way.
class LongTrack {
public:
    explicit LongTrack(int n) {
        // A fixed seed starts each track from the same random sequence, which keeps runs
        // comparable.
        engine::Random::Seed(1);
        tuning_ = std::make_shared<DataGame>();
        tuning_->HumanAmount = 1;
        scene_ = &engine_.scenes().CreateScene("track");
        engine::GameObject& levelObject = scene_->CreateObject("Level");
        levelObject.SetActive(false);
        level_ = &levelObject.AddComponent<LevelManager>();
        level_->DataGame = tuning_;
        // One place more than there are bots, matching the HumanAmount of 1. The bots take numbers
        // 0 to n - 1 and the player's number is n, so they do not clash.
        level_->number_player = n + 1;
        level_->STT_Player = n;
        // The floor is 40 wide, so with its middle at x = 0 this range leaves 2 units free at each
        // edge.
        level_->min_X_Sqawn = -18.0f;
        level_->max_X_Sqawn = 18.0f;
        level_->position_Spawn = {{0.0f, 0.0f, 0.0f}};
        level_->Lv_Max = 1;
        level_->TrapControlls.resize(1);
        engine::GameObject& segmentObject = scene_->CreateObject("Segment");
        segmentObject.SetActive(false);
        level_->MapControlls.emplace_back(&segmentObject.AddComponent<MapControll>());

        engine::GameObject& ground = scene_->CreateObject("Ground");
        ground.AddComponent<engine::NavSurface>();
        engine::GameObject& floor = scene_->CreateObject("Floor", &ground.transform());
        // With the box centred here, its top lies at y = 0, where the bots stand, and it runs from
        // z = -10 to z = 1990.
        floor.transform().SetPosition({0.0f, -0.5f, 990.0f});
        engine::NavGeometrySettings box;
        box.size = engine::Vec3(40.0f, 1.0f, 2000.0f);
        floor.AddComponent<engine::NavGeometry>(box);
        // The ground gets a step of its own before any agent is added.
        engine_.Step(kFrame);

        for (int slot = 0; slot < n; ++slot) {
            engine::GameObject& body = scene_->CreateObject("Bot");
            body.SetTag("Bot");
            // Rows of 12 across the start line.
            const engine::Vec3 at = level_->GetPositonSqawn_Lv(1, slot % 12 * (n + 1) / 12);
            // Only x comes from the level; the row gives z. With 25 bots, slot 13 is column 1 of
            // row 1: it asks for place 1 * 26 / 12 = 2 and stands at z = 2.
            body.transform().SetPosition({at.x, 0.0f, 2.0f * static_cast<float>(slot / 12)});
            body.AddComponent<engine::Rigidbody>(engine::RigidbodySettings{1.0f, 0.0f, 0.05f, false, false, 0});
            body.AddComponent<engine::CapsuleCollider>();
            body.AddComponent<engine::Animator>();
            engine::NavAgentSettings walk;
            walk.speed = 7.0f;
            walk.acceleration = 30.0f;
            walk.radius = 0.45f;
            body.AddComponent<engine::NavAgent>(walk);
            BotControll& bot = body.AddComponent<BotControll>();
            bot.DataGame = tuning_;
            bot.gameController = level_;
            bot.STT = slot;
            body.AddComponent<BotCollision>().BotControll = &bot;
            // The level and this class both list the bot, while the scene's object owns it.
            level_->Bots.emplace_back(&bot);
            bots_.push_back(&bot);
        }
        engine_.Step(kFrame);
        // No lane on the stage: each bot keeps walking to where it was sent.
        for (BotControll* bot : bots_) {
            // Each bot keeps its own x, so the paths run parallel. At the walking speed of 7, 1900
            // units take about 271 s, or some 16,000 frames.
            bot->Destination = engine::Vec3(bot->transform().position().x, 0.0f, 1900.0f);
            bot->ChageState(BotState::GoBridge);
        }
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(kFrame);
    }

private:
    // Declared first and so destroyed last: the pointers below lead into objects this engine
    // holds.
    engine::Engine engine_;
    std::shared_ptr<DataGame> tuning_;
    engine::Scene* scene_ = nullptr;
    LevelManager* level_ = nullptr;
    std::vector<BotControll*> bots_;
};

void BM_RacersOnLongTrack(benchmark::State& state) {
    LongTrack track(static_cast<int>(state.range(0)));
    // Two simulated seconds pass untimed, so the bots are already walking when measuring begins.
    track.Step(120);
    TimeFramesCountingHeap(state, [&] { track.Step(); });
    state.counters["racers"] = static_cast<double>(state.range(0));
    // The inverted rate is time divided by iterations and racers: a 1 ms frame with 50 racers
    // gives 20 µs each.
    state.counters["usPerRacer"] = benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// If the cost per racer stays level from 6 to 100, the frame grows in proportion to the crowd; if
// it climbs, the frame grows faster.
BENCHMARK(BM_RacersOnLongTrack)->Arg(6)->Arg(12)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
