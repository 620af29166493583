// The layout check: every screen and popup of the shipped game, opened in turn in windows of
// four shapes (landscape 1280 x 720 and 1920 x 1080, a phone held upright at 720 x 1280 and
// 1080 x 2340): no two controls of the front-most screen overlap, none leaves the window, and
// every text on screen fits its box. Texts are measured with the game's own font; the layout is
// the one the window gets (the widget trees laid out for that window size), with no window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/PlayerDataManager.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/imgui/UiTextMeter.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "hero/CharacterControll.h"
#include "obstacles/ForceBar.h"
#include "platform/LocalStore.h"
#include "services/IapController.h"
#include "tests/support/ScreenLayoutCheck.h"
#include "tests/support/ShippedGame.h"
#include "ui/LuckyWheel.h"
#include "ui/PopupChestKey.h"
#include "ui/PopupDialogCanvas.h"
#include "ui/PopupRewardEndGame.h"
#include "ui/ShopCharacter.h"
#include "ui/UISetting.h"
#include "ui/UiController.h"
#include "ui/UiLose.h"
#include "ui/UiMainLobby.h"
#include "ui/UiWin.h"

namespace {

// Walks the shipped game through its screens at one window shape per run and reports layout faults
// on each. SetUp starts a fresh game in the lobby at the shape's size; Check then looks at
// whatever is on screen, so each call has to come after the steps that open its screen. The tests
// open a screen, step a few frames to let it settle, check it and put it away where it would cover
// the next one. The names gathered in the fixture are counted at the end, which shows that no
// stage was left out.
struct Shape {
    int width, height;
};

// A new fixture, and with it a new game, is made for every pairing of a test and a shape, so
// nothing a run opens or buys reaches the next.
class ScreenLayoutTest : public ::testing::TestWithParam<Shape> {
protected:
    // The font comes first because the text check measures with it. The size is set once the game
    // exists and before it is stepped to the lobby, so those frames already run at the tested
    // shape.
    void SetUp() override {
        ASSERT_TRUE(meter.fontLoaded()) << "the game's font, " << engine::ImGuiUiPainter::DefaultFontPath();
        game = std::make_unique<testing_support::ShippedGame>();
        ASSERT_TRUE(game->ok()) << game->why();
        screen = engine::Vec2(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
        engine::UiSystem::Get().SetScreenSize(screen);
        ASSERT_TRUE(game->StepUntil(GameState::LOBBY));
        game->Step(2);
    }
    void TearDown() override { game.reset(); }

    UiController& Ui() { return *GameManager::Instance()->UiController(); }

    // The screen as it stands: `root` is the front-most screen's object.
    void Check(const std::string& screenName, const std::string& root) {
        // A failure raised deeper inside the helpers still carries the name of the screen.
        SCOPED_TRACE(screenName);
        engine::UiSystem& ui = engine::UiSystem::Get();
        const auto measure = [this](std::string_view text, float size) { return meter.Width(text, size); };
        int faults = 0;
        for (const std::string& fault : testing_support::WidgetFaults(game->engine(), ui, root, screen)) {
            // Records the fault and carries on, so a single run lists the faults of every screen
            // and not just the first.
            ADD_FAILURE() << screenName << ": " << fault;
            ++faults;
        }
        for (const std::string& fault : testing_support::TextFaults(ui, measure, screen)) {
            ADD_FAILURE() << screenName << ": " << fault;
            ++faults;
        }
        // Added even when faults were found: the list tells which screens were visited, not which
        // passed.
        checked.push_back(screenName);
    }

    engine::UiTextMeter meter;
    std::unique_ptr<testing_support::ShippedGame> game;
    engine::Vec2 screen{0.0f};
    std::vector<std::string> checked;
};

TEST_P(ScreenLayoutTest, EveryScreenAndPopupFitsTheWindowWithoutOverlaps) {
    engine::UiSystem& ui = engine::UiSystem::Get();
    Check("lobby", "UiMainLobby");
    Check("top bar", "UiTop");
    Ui().OpenSetting();
    game->Step(2);
    Check("settings", "UISetting");
    // Each popup is put away before the next is opened, since Check expects its root to be the
    // front-most screen.
    Ui().UISetting->Close();
    Ui().OpenShopCharacter();
    game->Step(2);
    Check("shop skins", "ShopCharacter");
    ASSERT_TRUE(ui.Click("ShopCharacter/Panel/TabPets"));
    game->Step(2);
    Check("shop pets", "ShopCharacter");
    Ui().ShopCharater->Show(false, true);
    Ui().OpenShopIap();
    game->Step(2);
    Check("packs", "ShopIap");
    Ui().ShopIap->Show(false, true);
    if (IapController* iap = IapController::Instance()) iap->PurchaseProduct(static_cast<int>(IdPack::NO_ADS_PREMIUM));
    game->Step(2);
    Check("purchase", "StoreDialog");
    // The sheet is cancelled because buying this pack sets the no-ads flag, and the next step
    // waits for an interstitial. The cast gives null for another kind of store, and then nothing
    // is cancelled.
    if (auto* store = dynamic_cast<platform::LocalStore*>(&platform::Store::Current())) store->Cancel();
    // Once an interstitial has loaded it shows.
    for (int wait = 0; wait < 20 && !ui.FindWidget("AdOverlay/BtnClose"); ++wait) {
        // At most 20 rounds of 32 frames, 640 in all. If the ad never comes up the loop just ends,
        // and the tap on its close button below fails the test.
        game->Step(30);
        GameManager::Instance()->ShowInterAds("end_game_win");
        game->Step(2);
    }
    Check("house ad", "AdOverlay");
    ASSERT_TRUE(ui.Click("AdOverlay/BtnClose"));
    game->Step(2);
    // Puts the lobby up again so that its button can be tapped.
    Ui().UiMainLobby->Show(true, true);
    ASSERT_TRUE(ui.Click("UiMainLobby/btnMoreGame"));
    game->Step(2);
    Check("more games", "MoreGamePanel");
    ASSERT_TRUE(ui.Click("MoreGamePanel/Panel/btnClose"));
    Ui().OpenLuckyWheel();
    game->Step(2);
    Check("wheel", "LuckyWheel");
    Ui().LuckeyWheel->Show(false, true);
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance()) dialog->Show("No Internet!");
    game->Step(2);
    Check("message", "PopupDialogCanvas");
    ASSERT_TRUE(ui.Click("PopupDialogCanvas/Panel/btnClose"));
    Ui().OpenUiWin(400);
    game->Step(90);
    Check("win", "UiWin");
    Ui().OpenPopupReward(RewardEndGame{}, TypeDialogReward::END_GAME);
    game->Step(2);
    Check("reward", "PopupRewardEndGame");
    // The reward popup was opened over the win screen, so it is closed first and the win screen
    // after it.
    Ui().PopupRewardEndGame->Show(false, true);
    Ui().UiWin->Show(false, true);
    Ui().OpenRateGame();
    game->Step(2);
    Check("rate", "PopupRateGame");
    ASSERT_TRUE(ui.Click("PopupRateGame/Panel/btnLater"));
    GameManager::Instance()->PlayerDataManager()->SetKey(3);
    Ui().OpenPopupChestKey(RewardEndGame{});
    game->Step(2);
    Check("chests", "PopupChestKey");
    Ui().PopupChestKey->OnClickBtnDone();
    Ui().UiLose->SetWhenLose();
    Ui().UiLose->Show(true, true);
    game->Step(2);
    Check("lose", "UiLose");
    Ui().UiLose->Show(false, true);
    // One for each Check call above. A screen added to or taken from the walk changes this number
    // too.
    EXPECT_EQ(checked.size(), 16u);
}

// The race's own controls: the top bar over the race, the duel's hearts and tap button, then
// the force bar.
TEST_P(ScreenLayoutTest, TheRacesControlsFitTheWindowWithoutOverlaps) {
    ASSERT_TRUE(engine::UiSystem::Get().Click("BtnPlay"));
    ASSERT_TRUE(game->StepUntil(GameState::IN_GAME));
    game->Step(30);
    Check("race", "Canvas");
    CharacterControll& hero = *GameManager::Instance()->CurrentLevelManager()->Player;
    // The duel is entered by calling the hero's steps directly, without running the race up to it.
    hero.MoveToBoxing();
    hero.Set_When_Move_Boxing();
    // The division is cut to whole frames, so the 5 extra ones keep the wait from ending just
    // short of 1.7 seconds.
    game->Step(static_cast<int>(1.7f / testing_support::ShippedGame::kFrame) + 5);
    Check("duel", "Canvas");
    // Switched on by hand, so the bar is checked without playing the duel as far as its use.
    Ui().ForceBar->gameObject().SetActive(true);
    game->Step(2);
    Check("force bar", "Canvas");
    EXPECT_EQ(checked.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayoutTest,
                         ::testing::Values(Shape{1280, 720}, Shape{1920, 1080}, Shape{720, 1280}, Shape{1080, 2340}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             // Gives names such as 1280x720. Test names take letters, digits and
                             // underscores, so the sides are joined with an x.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
