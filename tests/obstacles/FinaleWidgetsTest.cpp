#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "data/PlayerDataManager.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/Prefs.h"
#include "game/GameManager.h"
#include "obstacles/ForceBar.h"
#include "obstacles/HeartControll.h"
#include "obstacles/PieceWall.h"
#include "obstacles/TapControll.h"
#include "obstacles/WallEndGame.h"
#include "tests/support/TestSupport.h"
#include "ui/UiController.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/UiWin.h"

namespace {

// Every boss health the game reaches (1000, raised by 100 per win up to 3000), with the
// hero's 100 a punch: the fill is exactly 0 on hit HeartBoss / 100 and not one hit before.
TEST(HeartControllTest, TheBossGoesDownOnExactlyTheHitTheWholeNumbersSay) {
    for (int heartBoss = 1000; heartBoss <= 3000; heartBoss += 100) {
        HeartControll hearts;
        hearts.Show(true);
        const int hits = heartBoss / 100;
        for (int hit = 1; hit < hits; ++hit) {
            hearts.TrumauBoss(100.0f, static_cast<float>(heartBoss));
            ASSERT_GT(hearts.HeartFillBoss, 0.0f) << heartBoss << " hit " << hit;
        }
        hearts.TrumauBoss(100.0f, static_cast<float>(heartBoss));
        EXPECT_EQ(hearts.HeartFillBoss, 0.0f) << heartBoss;
        EXPECT_EQ(hearts.BossLeft(), 0) << heartBoss;
        // Held at 0 once reached.
        hearts.TrumauBoss(100.0f, static_cast<float>(heartBoss));
        EXPECT_EQ(hearts.HeartFillBoss, 0.0f) << heartBoss;
        // The hero's bar is the other one, and a new duel starts both full.
        EXPECT_EQ(hearts.HeartFillPlayer, 1.0f);
        hearts.Show(true);
        EXPECT_EQ(hearts.HeartFillBoss, 1.0f);
    }
}

// A small main scene: the screens with the win screen and the force bar, and an end wall of
// six sections whose volumes start passable.
class FinishingBlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine::Prefs::Open(dir.path(), &error)) << error;
        engine = std::make_unique<engine::Engine>();
        scene = &engine->scenes().CreateScene("main");
        engine::GameObject& main = scene->CreateObject("Game");
        data = &scene->CreateObject("Data").AddComponent<PlayerDataManager>();
        ui = &scene->CreateObject("Canvas").AddComponent<UiController>();
        win = &scene->CreateObject("Win").AddComponent<UiWin>();
        win->textCoin_Bonus = &scene->CreateObject("textCoin_Bonus", &win->transform()).AddComponent<engine::Text>();
        ui->UiWin = win;
        engine::GameObject& barObject = scene->CreateObject("ForceBar");
        bar = &barObject.AddComponent<ForceBar>();
        bar->MaxPosition = 200.0f;
        bar->MinPosition = -200.0f;
        engine::GameObject& hand = scene->CreateObject("Hand");
        hand.transform().SetParent(&barObject.transform());
        bar->hand = &hand.transform();
        ui->ForceBar = bar;
        // The tap button is a widget on a canvas of its own, as on screen.
        engine::GameObject& tapObject = scene->CreateObject("Tap");
        tapObject.SetActive(false);
        tapObject.AddComponent<engine::RectTransform>();
        tapObject.AddComponent<engine::Canvas>();
        tap = &tapObject.AddComponent<TapControll>();
        engine::GameObject& button = scene->CreateObject("BtnTap", &tapObject.transform());
        button.AddComponent<engine::RectTransform>().sizeDelta = engine::Vec2(420.0f, 150.0f);
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>().submit = true;
        tap->btnTap = &button;
        ui->TapControll = tap;
        tapObject.SetActive(true);
        GameManager& game = main.AddComponent<GameManager>();
        game.uiController = ui;
        game.playerDataManager = data;
        wall = &scene->CreateObject("Wall").AddComponent<WallEndGame>();
        for (int i = 0; i < 6; ++i) {
            engine::GameObject& section = scene->CreateObject("Section" + std::to_string(i));
            section.AddComponent<engine::BoxCollider>().SetTrigger(true);
            wall->List_WallEndGame.push_back(engine::Handle<PieceWall>(section.AddComponent<PieceWall>()));
        }
        engine->Step(1.0f / 60.0f);
    }
    void TearDown() override {
        engine.reset();
        engine::Prefs::Close();
    }
    bool Solid(int section) const {
        return !wall->List_WallEndGame[static_cast<std::size_t>(section)]->GetComponent<engine::Collider>()->isTrigger();
    }

    testing_support::TempDir dir;
    std::unique_ptr<engine::Engine> engine;
    engine::Scene* scene = nullptr;
    PlayerDataManager* data = nullptr;
    UiController* ui = nullptr;
    UiWin* win = nullptr;
    ForceBar* bar = nullptr;
    TapControll* tap = nullptr;
    WallEndGame* wall = nullptr;
};

// Where the hand stops decides the force, the win screen's bonus and how many of the last
// wall sections stop the flying boss.
TEST_F(FinishingBlowTest, TheHandsPlaceGivesTheForceTheBonusAndTheSolidSections) {
    struct Case {
        const char* where;
        float x;
        float force;
        int bonus;
        int solid;
    };
    const Case cases[] = {
        {"centre", 0.0f, 1.0f, 600, 1},           {"right end", 200.0f, 0.0f, 200, 5},
        {"left end", -200.0f, 0.0f, 200, 5},      {"half way", 100.0f, 0.5f, 400, 3},
        {"half way left", -100.0f, 0.5f, 400, 3}, {"just inside 0.8", 40.0f, 0.8f, 600, 1},
        {"just below 0.4", 121.0f, 0.395f, 200, 5},
    };
    for (const Case& c : cases) {
        for (const auto& section : wall->List_WallEndGame) section->GetComponent<engine::Collider>()->SetTrigger(true);
        bar->hand->SetLocalPosition(engine::Vec3(c.x, 0.0f, 0.0f));
        bar->StopMove();
        EXPECT_NEAR(bar->GetForce(), c.force, 1e-6f) << c.where;
        wall->Block();
        EXPECT_EQ(win->Main_Gold, c.bonus) << c.where;
        EXPECT_EQ(win->textCoin_Bonus.Get()->text, std::to_string(c.bonus)) << c.where;
        for (int i = 0; i < 6; ++i) EXPECT_EQ(Solid(i), i >= 6 - c.solid) << c.where << " section " << i;
    }
}

// Each band starts at its force exactly: 0.4 is the orange band's first value, 0.8 the green's.
TEST(FinishingBlowBandsTest, EachBandStartsAtItsForceExactly) {
    struct Case {
        float force;
        int bonus;
        int solid;
    } cases[] = {
        {std::nextafter(0.4f, 0.0f), 200, 5}, {0.4f, 400, 3}, {std::nextafter(0.8f, 0.0f), 400, 3}, {0.8f, 600, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WallEndGame::BonusFor(c.force), c.bonus) << c.force;
        EXPECT_EQ(WallEndGame::SolidFor(c.force), c.solid) << c.force;
    }
}

// The hand sweeps without end and starts at MinPosition whenever the bar is shown; a stopped
// bar holds its hand.
TEST_F(FinishingBlowTest, TheForceBarSweepsEndlesslyFromItsStartAndHoldsWhenStopped) {
    bar->hand->SetLocalPosition(engine::Vec3(50.0f, 0.0f, 0.0f));
    ui->OpenUiForceBar(false);
    ui->OpenUiForceBar(true);
    EXPECT_EQ(bar->GetPositonHand(), -200.0f);
    float lowest = 0.0f, highest = 0.0f;
    for (int i = 0; i < static_cast<int>(4.0f * bar->TimeMove * 60.0f); ++i) {
        engine->Step(1.0f / 60.0f);
        lowest = std::min(lowest, bar->GetPositonHand());
        highest = std::max(highest, bar->GetPositonHand());
    }
    EXPECT_NEAR(lowest, -200.0f, 15.0f);
    EXPECT_NEAR(highest, 200.0f, 15.0f);
    EXPECT_TRUE(bar->isMove);
    bar->StopMove();
    const float stopped = bar->GetPositonHand();
    engine->Step(1.0f / 60.0f);
    engine->Step(1.0f / 60.0f);
    EXPECT_EQ(bar->GetPositonHand(), stopped);
    EXPECT_EQ(bar->positionLocal, stopped);
}

// Taps reach the hero only while the button is shown and takes input.
TEST_F(FinishingBlowTest, AHiddenOrDisabledTapButtonTakesNoTap) {
    ui->Init();
    EXPECT_FALSE(tap->Clickable());
    EXPECT_EQ(tap->Text, TapControll::kCaption);
    ui->TapBtn(true);
    EXPECT_TRUE(tap->Clickable());
    tap->EnableTap(false);
    EXPECT_FALSE(tap->Clickable());
    EXPECT_TRUE(tap->btnTap->activeSelf());
}

// The button held down on screen (the pointer or submit): without "hold to punch" a long press
// is one tap, its click; with it the press punches at once and on at the quick tapper's pace,
// never faster at any frame rate, and the release's click adds none.
TEST_F(FinishingBlowTest, HoldingTheTapButtonPunchesOnlyWithHoldToPunchAndNeverBeatsTheFastestTapping) {
    ui->TapBtn(true);
    engine::InputSystem& input = engine::InputSystem::Get();
    const engine::Vec2 at = *engine::UiSystem::Get().ScreenCenter(*tap->btnTap);
    const auto hold = [&](bool pointer, float seconds, float frameTime) {
        const int before = tap->TapCount();
        if (pointer) input.pointer().Press(at);
        else input.PressSubmit();
        for (float t = 0.0f; t < seconds - 1e-4f; t += frameTime) engine->Step(frameTime);
        if (pointer) input.pointer().Release(at);
        else input.ReleaseSubmit();
        engine->Step(frameTime);
        return tap->TapCount() - before;
    };
    EXPECT_EQ(hold(true, 2.0f, 1.0f / 60.0f), 1);
    EXPECT_EQ(hold(false, 2.0f, 1.0f / 60.0f), 1);

    data->SetHoldToPunch(true);
    const struct {
        bool pointer;
        float frameTime;
    } cases[] = {{true, 1.0f / 60.0f}, {true, 1.0f / 144.0f}, {false, 1.0f / 30.0f}};
    for (const auto& c : cases) {
        const float seconds = 3.0f;
        // A quick tapper's taps in the same span: one at the start, then one per gap.
        const int quickest = 1 + static_cast<int>(seconds / TapControll::kQuickTapSeconds + 1e-3f);
        const int held = hold(c.pointer, seconds, c.frameTime);
        EXPECT_LE(held, quickest) << c.pointer << " " << c.frameTime;
        EXPECT_GE(held, quickest - 1) << c.pointer << " " << c.frameTime;
    }
}

}  // namespace
