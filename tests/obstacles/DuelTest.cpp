#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/catalogues/DataGame.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/CameraController.h"
#include "game/LevelManager.h"
#include "data/PlayerDataManager.h"
#include "framework/TypeEquipment.h"
#include "game/GameManager.h"
#include "hero/CharacterControll.h"
#include "bots/BotControll.h"
#include "hero/PetController.h"
#include "obstacles/BossControll.h"
#include "obstacles/ForceBar.h"
#include "obstacles/HeartControll.h"
#include "obstacles/TapControll.h"
#include "obstacles/PieceWall.h"
#include "obstacles/PieceWallControll.h"
#include "obstacles/WallEndGame.h"
#include "tests/obstacles/ShippedDuelFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/UiController.h"
#include "ui/UiLose.h"
#include "ui/UiWin.h"

namespace {

// The hero's and the boss's punches are clips: the fists really reach the other side.
TEST_F(ShippedDuelTest, QuickTappingWinsTheDuelAndTheLevelThreeSecondsAfterTheFinishingPunch) {
    const int heartBoss = level->DataGame->HeartBoss;
    EnterDuel();
    ASSERT_TRUE(boss->isBoxingState);
    TapUntilResult(60.0f);
    ASSERT_EQ(result, "Win");

    // The boss's hearts count down in whole hits of DamagePlayer to exactly 0, then the
    // finishing tap, the bonus, and the result 3 s after the finishing punch.
    std::vector<std::string> bossHearts;
    for (const auto& e : events)
        if (e.name == "boss_hit") bossHearts.push_back(e.value);
    const int damage = level->DataGame->DamagePlayer;
    ASSERT_EQ(static_cast<int>(bossHearts.size()), heartBoss / damage);
    for (std::size_t i = 0; i < bossHearts.size(); ++i)
        EXPECT_EQ(bossHearts[i], std::to_string(heartBoss - damage * static_cast<int>(i + 1)));
    std::vector<std::string> order;
    for (const auto& e : events)
        if (e.name == "duel_start" || e.name == "force" || e.name == "bonus") order.push_back(e.name);
    EXPECT_EQ(order, (std::vector<std::string>{"duel_start", "force", "bonus"}));
    const auto bonus = std::find_if(events.begin(), events.end(), [](const Seen& e) { return e.name == "bonus"; });
    EXPECT_NEAR(static_cast<double>(frame - bonus->frame), 3.0 / kFrame, 2.0);
    EXPECT_EQ(ui->UiWin.Get()->Main_Gold, std::stoi(bonus->value));
    ASSERT_NE(ui->UiWin.Get()->textCoin_Bonus.Get(), nullptr);
    EXPECT_EQ(ui->UiWin.Get()->textCoin_Bonus.Get()->text, bonus->value);
    // The next boss is tougher; the camera stopped tracking the knocked-out boss.
    EXPECT_EQ(level->DataGame->HeartBoss, std::min(heartBoss + 100, 3000));
    EXPECT_FALSE(camera->isTarget);
    EXPECT_EQ(camera->target.Get(), boss->Hips.Get());
}

// The tap button is a widget of the screens: a tap on it in the window is a punch, its
// caption widget shows the caption, and a button that refuses taps takes none.
TEST_F(ShippedDuelTest, TheTapButtonWidgetPunchesWhileItTakesTaps) {
    EnterDuel();
    TapControll* tap = ui->TapControll.Get();
    ASSERT_TRUE(tap->Clickable());
    engine::UiSystem& widgets = engine::UiSystem::Get();
    const int before = tap->TapCount();
    EXPECT_TRUE(widgets.Click("TapControll/BtnTap"));
    EXPECT_EQ(tap->TapCount(), before + 1);
    ASSERT_NE(tap->caption.Get(), nullptr);
    EXPECT_EQ(tap->caption.Get()->text, TapControll::kCaption);
    tap->EnableTap(false);
    EXPECT_FALSE(widgets.Click("TapControll/BtnTap"));
    EXPECT_EQ(tap->TapCount(), before + 1);
    tap->Text = TapControll::kFinishCaption;
    Step();
    EXPECT_EQ(tap->caption.Get()->text, TapControll::kFinishCaption);
}

// Nobody taps: the boss's punches take the hero's hearts, the hero is knocked out and the
// level is lost 1.5 s later with no revive on offer.
TEST_F(ShippedDuelTest, TheDuelIsLostWhenTheHerosHeartsRunOut) {
    const int heartPlayer = level->DataGame->HeartPlayer;
    const int damage = level->DataGame->DamageBoss;
    EnterDuel();
    StepUntilResult(60.0f);
    ASSERT_EQ(result, "Lose");
    EXPECT_EQ(Count("player_hit"), heartPlayer / damage);
    EXPECT_EQ(Count("boss_hit"), 0);
    const auto lastHit = std::find_if(events.rbegin(), events.rend(), [](const Seen& e) { return e.name == "player_hit"; });
    EXPECT_EQ(lastHit->value, "0");
    // The race's last event is the knock-out (screens opening after it are the screens' own).
    const auto lastRace = std::find_if(events.rbegin(), events.rend(), [](const Seen& e) { return e.name != "screen"; });
    ASSERT_NE(lastRace, events.rend());
    EXPECT_EQ(lastRace->name, "knocked_out");
    EXPECT_FALSE(boss->isBoxingState);
    EXPECT_FALSE(ui->TapControll.Get()->btnTap.Get()->activeSelf());
    EXPECT_FALSE(ui->UiLose.Get()->btnRevive()->gameObject().activeSelf());
    ASSERT_NE(ui->UiLose.Get()->text_btnRetry.Get(), nullptr);
    EXPECT_EQ(ui->UiLose.Get()->text_btnRetry.Get()->text, UiLose::kRetryCaption);
}

// The boss's punch interval counts frames of a 60 Hz display: on a 144 Hz display the boss
// punches no more often, and headless the gaps are the tuned frame count, never less.
TEST_F(ShippedDuelTest, TheBossPunchesNoCloserThanItsIntervalAtAnyFrameRate) {
    EnterDuel();
    for (const float frameTime : {1.0f / 60.0f, 1.0f / 144.0f}) {
        boss->TimeHit = 0.0f;
        std::vector<double> punches;
        double t = 0.0;
        bool wasHit = boss->_hit;
        for (int i = 0; t < 12.0; ++i) {
            engine->Step(frameTime);
            t += frameTime;
            if (boss->_hit && !wasHit) punches.push_back(t);
            wasHit = boss->_hit;
            // Keep the hero standing: this test is about the boss's clock.
            hero->isHited = false;
        }
        ASSERT_GE(punches.size(), 3u) << frameTime;
        for (std::size_t i = 1; i < punches.size(); ++i)
            EXPECT_GE(punches[i] - punches[i - 1], (boss->TimeEachHit + 1.0f) / 60.0f - 1e-4) << frameTime;
    }
}

}  // namespace

namespace {

// Each framing from what starts it: nothing before the race, the race follow rising with the
// icons, the jump framing 1.3 s after the jump, the finishing framing, the knocked-out boss.
TEST_F(ShippedDuelTest, TheCameraReachesEachFramingFromItsTrigger) {
    const engine::Vec3 lobby = camera->transform().position();
    Step(60);
    EXPECT_FALSE(camera->isTarget);
    EXPECT_EQ(camera->transform().position(), lobby);

    game->StartCurrentLevel();
    Step(30);
    EXPECT_TRUE(camera->isTarget);
    EXPECT_TRUE(camera->IsTargetPlayer);
    hero->HasIcon = 5;
    Step(180);
    const engine::Vec3 expected =
        hero->transform().position() + (camera->offsetIngame + 5.0f * camera->Instance_High) * camera->trackScale;
    EXPECT_NEAR(glm::length(camera->transform().position() - expected), 0.0f, 0.5f);
    hero->HasIcon = 0;

    hero->MoveToBoxing();
    hero->Set_When_Move_Boxing();
    Step(static_cast<int>(1.2f / kFrame));
    EXPECT_TRUE(camera->isTarget);
    Step(static_cast<int>(0.2f / kFrame));
    EXPECT_FALSE(camera->isTarget);
    EXPECT_EQ(camera->offsetIngame, engine::Vec3(170.0f, 130.0f, 10.0f));

    TapWhile([this] { return boss->isBoxingState; }, 50.0f);
    Step(2);
    EXPECT_EQ(camera->offsetIngame, engine::Vec3(0.0f, 220.0f, -220.0f));
    const bool wasPlayer = camera->IsTargetPlayer;
    TapUntilResult(30.0f);
    ASSERT_EQ(result, "Win");
    EXPECT_EQ(camera->target.Get(), boss->Hips.Get());
    EXPECT_EQ(camera->IsTargetPlayer, wasPlayer);
    EXPECT_FALSE(camera->isTarget);
    // The next level's Init resets the offsets and keeps following off.
    camera->Init();
    EXPECT_EQ(camera->offsetIngame, engine::Vec3(0.0f, 120.0f, -130.0f));
}

// Where an object's drawn parts fall in the view: the viewport rectangle around its box's
// corners, and whether every corner lies in front of the camera.
struct InView {
    engine::Vec2 min{1e9f}, max{-1e9f};
    bool inFront = true;
    bool Whole() const { return inFront && min.x >= 0.0f && min.y >= 0.0f && max.x <= 1.0f && max.y <= 1.0f; }
    float Height() const { return max.y - min.y; }
    float MiddleX() const { return (min.x + max.x) / 2; }
};
InView Framed(const engine::Camera& camera, const engine::GameObject& object) {
    std::vector<engine::Renderer*> parts;
    object.GetComponentsInChildren(parts);
    InView view;
    for (const engine::Renderer* part : parts) {
        if (!part->enabled()) continue;
        const engine::Bounds box = part->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 sign((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
            const engine::Vec3 at = camera.WorldToViewportPoint(box.center + sign * box.extents);
            view.inFront = view.inFront && at.z > camera.nearClipPlane;
            view.min = glm::min(view.min, engine::Vec2(at));
            view.max = glm::max(view.max, engine::Vec2(at));
        }
    }
    return view;
}

// The lobby and race framings as a player sees them in a wide window: the hero whole and large,
// in the lobby standing out above the play button (its top edge a third of the way up); in the
// race in the middle, above the banner strip, with the track ahead in the upper half.
TEST_F(ShippedDuelTest, TheLobbyAndRaceFramingsShowTheHeroLarge) {
    engine::Camera& view = *camera->Camera();
    view.SetAspect(16.0f / 9.0f);
    const InView lobby = Framed(view, hero->gameObject());
    EXPECT_TRUE(lobby.Whole());
    EXPECT_GT(lobby.Height(), 0.15f);
    EXPECT_GT(lobby.max.y, 0.45f);

    game->StartCurrentLevel();
    Step(60);
    const InView race = Framed(view, hero->gameObject());
    EXPECT_TRUE(race.Whole());
    EXPECT_GT(race.Height(), 0.08f);
    EXPECT_NEAR(race.MiddleX(), 0.5f, 0.1f);
    EXPECT_GT(race.min.y, 0.15f);
    EXPECT_LT(race.max.y, 0.6f);

    // A window taller than wide steps the camera back: the track shows as wide as in a square one.
    const auto tenMetresAcross = [&](float aspect) {
        view.SetAspect(aspect);
        Step(120);
        const engine::Vec3 at = hero->transform().position(), side(5.0f, 0.0f, 0.0f);
        return view.WorldToViewportPoint(at + side).x - view.WorldToViewportPoint(at - side).x;
    };
    EXPECT_NEAR(tenMetresAcross(9.0f / 16.0f), tenMetresAcross(1.0f), 0.03f);
    view.ResetAspect();
}

// The arena framings as a player sees them, in a wide and a 4:3 window: after the jump both
// fighters stand whole in the picture, large and side by side (the hero on the left); the
// finishing blow shows both from behind the hero; the knocked-out boss stays in view.
TEST_F(ShippedDuelTest, TheArenaFramingsShowBothFightersWholeAndLarge) {
    engine::Camera& view = *camera->Camera();
    // Both fighters whole in the picture at each window shape, then `check` on where they are.
    const auto inEveryWindow = [&](const std::function<void(const InView&, const InView&)>& check) {
        for (const float aspect : {16.0f / 9.0f, 4.0f / 3.0f}) {
            SCOPED_TRACE(aspect);
            view.SetAspect(aspect);
            const InView fighter = Framed(view, hero->gameObject()), opponent = Framed(view, boss->gameObject());
            EXPECT_TRUE(fighter.Whole());
            EXPECT_TRUE(opponent.Whole());
            check(fighter, opponent);
        }
        view.ResetAspect();
    };
    EnterDuel();
    Step(30);  // the camera's swing to the side has ended
    inEveryWindow([](const InView& fighter, const InView& opponent) {
        EXPECT_GT(fighter.Height(), 0.3f);
        EXPECT_GT(opponent.Height(), 0.3f);
        EXPECT_LT(fighter.MiddleX(), opponent.MiddleX());
        EXPECT_GT(fighter.MiddleX(), 0.25f);
        EXPECT_LT(opponent.MiddleX(), 0.75f);
    });

    TapWhile([this] { return boss->isBoxingState; }, 50.0f);
    Step(30);
    inEveryWindow([](const InView& fighter, const InView& opponent) {
        EXPECT_GT(fighter.Height(), 0.25f);
        EXPECT_NEAR(fighter.MiddleX(), 0.5f, 0.05f);
        EXPECT_NEAR(opponent.MiddleX(), 0.5f, 0.05f);
    });

    TapWhile([this] { return camera->target.Get() != boss->Hips.Get(); }, 10.0f);
    Step(60);
    const engine::Vec3 hips = view.WorldToViewportPoint(boss->Hips->position());
    EXPECT_GT(hips.z, view.nearClipPlane);
    EXPECT_GT(hips.x, 0.25f);
    EXPECT_LT(hips.x, 0.75f);
    EXPECT_GT(hips.y, 0.1f);
    EXPECT_LT(hips.y, 0.9f);
}

// The finishing blow by where the force bar's hand stops: the boss bursts through the
// passable sections of the end wall and comes to rest against the first solid one.
struct Blow {
    float force;
    std::size_t firstSolid;  // the wall section that stops it
};
class BossFlightTest : public ShippedDuelTest, public ::testing::WithParamInterface<Blow> {};

TEST_P(BossFlightTest, TheKnockedOutBossFliesAsFarAsTheFirstSolidSection) {
    EnterDuel();
    TapWhile([this] { return boss->isBoxingState; }, 50.0f);
    for (int i = 0; i < 120 && !hero->isBonusTime; ++i) Step();
    ASSERT_TRUE(hero->isBonusTime);
    ForceBar& bar = *ui->ForceBar;
    bar.StopMove();
    engine::Vec3 at = bar.hand->localPosition();
    at.x = (1.0f - GetParam().force) * bar.MaxPosition;
    bar.hand->SetLocalPosition(at);
    TapWhile([this] { return camera->target.Get() != boss->Hips.Get(); }, 5.0f);
    float farthest = boss->Hips->position().z;
    for (int i = 0; i < 180 && result.empty(); ++i) {
        Step();
        farthest = std::max(farthest, boss->Hips->position().z);
    }
    const auto& sections = level->WallEndGame->List_WallEndGame;
    ASSERT_GT(sections.size(), GetParam().firstSolid);
    const auto broken = [&](std::size_t i) { return sections[i]->PieceWallControll->isBrooked; };
    for (std::size_t i = 0; i < GetParam().firstSolid; ++i) EXPECT_TRUE(broken(i)) << "section " << i;
    EXPECT_FALSE(broken(GetParam().firstSolid));
    EXPECT_LT(farthest, sections[GetParam().firstSolid]->transform().position().z);
}

INSTANTIATE_TEST_SUITE_P(Forces, BossFlightTest,
                         ::testing::Values(Blow{0.0f, 1}, Blow{0.5f, 3}, Blow{1.0f, 5}),
                         [](const ::testing::TestParamInfo<Blow>& info) {
                             return "force" + std::to_string(static_cast<int>(info.param.force * 10));
                         });

// The equipped pet trails the hero as a top-level object of the level and goes with it; a
// fresh set-up replaces it.
TEST_F(ShippedDuelTest, APetTrailsItsRacerAndIsGoneAfterTheLevelUnloads) {
    game->PlayerDataManager()->SetIdEquipSkin(TypeEquipment::PET, 2);
    hero->InitPet();
    engine::Handle<PetController> pet = hero->petController;
    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->id, 2);
    EXPECT_EQ(pet->transform().parent(), nullptr);
    EXPECT_EQ(&pet->gameObject().scene(), &hero->gameObject().scene());
    EXPECT_EQ(pet->transform().localScale(), engine::Vec3(5.0f));
    // The hero runs down the track (+z), facing it.
    hero->transform().SetRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    for (int i = 0; i < 300; ++i) {
        hero->transform().SetPosition(hero->transform().position() + engine::Vec3(0.0f, 0.0f, 4.0f * kFrame));
        Step();
    }
    const engine::Vec3 gap = pet->transform().position() - hero->transform().position();
    EXPECT_LT(glm::length(gap), 6.0f);
    EXPECT_LT(gap.z, 0.0f);  // behind the hero

    hero->InitPet();
    Step();
    EXPECT_FALSE(pet);
    pet = hero->petController;
    ASSERT_TRUE(pet);
    game->LoadLevel();
    Step(10);
    EXPECT_FALSE(pet);
}

// Bots draw their pet at every set-up: none, or one of the first five at five times its
// size, a top-level object of the level that follows the bot, stands still once the bot is
// gone, and goes when the bot draws again or the level unloads.
TEST_F(ShippedDuelTest, EveryBotDrawsItsPetWhichOutlivesItStandingStillUntilTheLevelGoes) {
    ASSERT_FALSE(level->Bots.empty());
    BotControll* bot = level->Bots.front().Get();
    ASSERT_NE(bot, nullptr);
    bool sawNone = false;
    engine::Handle<PetController> pet;
    std::vector<engine::Handle<PetController>> earlier;
    for (int draw = 0; draw < 200 && !(sawNone && pet); ++draw) {
        bot->InitPet();
        Step();
        for (const auto& old : earlier) EXPECT_FALSE(old) << "a new draw removes the old pet";
        earlier.clear();
        if (!bot->petController) {
            sawNone = true;
            continue;
        }
        pet = bot->petController;
        earlier.push_back(pet);
    }
    ASSERT_TRUE(sawNone);
    ASSERT_TRUE(pet);
    EXPECT_GE(pet->id, 0);
    EXPECT_LE(pet->id, 4);
    EXPECT_EQ(pet->owner.Get(), &bot->gameObject());
    EXPECT_EQ(pet->transform().parent(), nullptr);
    EXPECT_EQ(&pet->gameObject().scene(), &bot->gameObject().scene());
    EXPECT_EQ(pet->transform().localScale(), engine::Vec3(5.0f));
    // The bot is carried along the track: the pet keeps near it.
    for (int i = 0; i < 240; ++i) {
        bot->transform().SetPosition(bot->transform().position() + engine::Vec3(0.0f, 0.0f, 3.0f * kFrame));
        Step();
    }
    // Near: its place behind the bot may just have swung to the other side (two radii away), and
    // it eases toward it 1.5 m behind at the bot's 3 m/s.
    EXPECT_LT(glm::length(pet->transform().position() - bot->transform().position()), 2.0f * pet->radiusBehindOwner + 1.5f);

    engine->Destroy(bot->gameObject());
    Step();
    ASSERT_TRUE(pet);
    const engine::Vec3 standing = pet->transform().position();
    Step(60);
    EXPECT_EQ(pet->transform().position(), standing);

    game->LoadLevel();
    Step(10);
    EXPECT_FALSE(pet);
}

// Nothing equipped: the old pet goes and none comes.
TEST_F(ShippedDuelTest, NoPetEquippedMeansNoPet) {
    game->PlayerDataManager()->SetIdEquipSkin(TypeEquipment::PET, -1);
    hero->InitPet();
    EXPECT_FALSE(hero->petController);
}

}  // namespace
