// The shipped screens painted in a real window at 1280 x 720 and 800 x 600: every text fits
// its box on screen and every shown button is a tap target of at least 44 x 44 pixels; the
// boss duel's hearts and force bar are drawn as they stand. With ICONRUSH_SCREENSHOT_DIR set,
// the pictures are written there to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DesktopUi.h"
#include "data/PlayerDataManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "hero/CharacterControll.h"
#include "obstacles/ForceBar.h"
#include "obstacles/HeartControll.h"
#include "obstacles/TapControll.h"
#include "tests/support/ScreenLayoutCheck.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/XvfbDisplay.h"
#include "ui/LuckyWheel.h"
#include "ui/PopupChestKey.h"
#include "ui/PopupRewardEndGame.h"
#include "ui/RewardLuckyWheel.h"
#include "ui/ShopCharacter.h"
#include "ui/UISetting.h"
#include "platform/LocalStore.h"
#include "services/IapController.h"
#include "ui/UiController.h"

namespace {

struct Size {
    int width, height;
};

class ScreensWindowTest : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        const auto& display = testing_support::XvfbDisplay::Shared();
        if (!display.ok()) GTEST_SKIP() << "no X server for the window tests: " << display.why();
        display.UseInThisProcess();
        engine::WindowSettings settings;
        settings.width = GetParam().width;
        settings.height = GetParam().height;
        settings.vsync = false;
        std::string error;
        window = engine::Window::Open(settings, error);
        ASSERT_NE(window, nullptr) << error;
        backend = engine::GlRenderBackend::Create(error);
        ASSERT_NE(backend, nullptr) << error;
        backend->SetScreenSize(window->drawableWidth(), window->drawableHeight());
        game = std::make_unique<testing_support::ShippedGame>();
        ASSERT_TRUE(game->ok()) << game->why();
        engine::InputSystem::Get().SetSource(nullptr);
        ui = std::make_unique<DesktopUi>(engine::InputSystem::Get(), engine::UiSystem::Get(), *backend);
        window->AddListener(*ui);
        ASSERT_TRUE(game->StepUntil(GameState::LOBBY));
        Frames(2);
    }
    void TearDown() override {
        if (window && ui) window->RemoveListener(*ui);
        ui.reset();
        game.reset();
        backend.reset();
        window.reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            window->PollEvents();
            game->Step();
            // The world too: the shop's preview camera draws into the picture the shop shows.
            engine::DrawList world;
            game->engine().System<engine::RenderSystem>().Collect(world);
            backend->BeginFrame();
            backend->Draw(world);
            backend->EndFrame();
            window->DrawUi();
            if (i + 1 == n) backend->ReadScreen(pixels, width, height);
            window->Present();
        }
    }

    // Every text of the trees on screen fits its box, and the box is inside the window.
    void ExpectTextsFit(const std::string& screen) {
        const auto measure = [this](std::string_view text, float size) { return ui->painter().TextWidth(text, size); };
        const engine::Vec2 window(static_cast<float>(width), static_cast<float>(height));
        for (const std::string& fault : testing_support::TextFaults(engine::UiSystem::Get(), measure, window))
            ADD_FAILURE() << screen << ": " << fault;
    }

    // Every shown button of the front screen answers a tap 22 px either side of its centre.
    void ExpectTapTargets(const std::string& screen, const std::string& root) {
        engine::UiSystem& widgets = engine::UiSystem::Get();
        int checked = 0;
        for (engine::Button* button : game->engine().FindObjectsOfType<engine::Button>()) {
            if (button->gameObject().name() == "btnBG") continue;  // the whole screen
            bool inFront = false;
            for (const engine::Transform* t = &button->transform(); t; t = t->parent())
                inFront = inFront || t->gameObject().name() == root;
            if (!inFront) continue;
            if (testing_support::OnAnotherPage(*button)) continue;
            const std::optional<engine::Vec2> centre = widgets.ScreenCenter(button->gameObject());
            if (!centre) continue;
            ++checked;
            for (const engine::Vec2 offset : {engine::Vec2(-22, 0), engine::Vec2(22, 0), engine::Vec2(0, -22), engine::Vec2(0, 22)}) {
                const engine::Graphic* hit = widgets.Raycast(*centre + offset);
                bool onButton = false;
                for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
                    onButton = onButton || t == &button->transform();
                EXPECT_TRUE(onButton) << screen << ": " << button->gameObject().name() << " at " << offset.x << ","
                                      << offset.y;
            }
        }
        EXPECT_GT(checked, 0) << screen;
    }

    void Check(const std::string& screen, const std::string& root) {
        SCOPED_TRACE(screen);
        ExpectTextsFit(screen);
        ExpectTapTargets(screen, root);
        if (const char* dir = std::getenv("ICONRUSH_SCREENSHOT_DIR")) {
            std::string error;
            engine::PngWriter::Write(std::string(dir) + "/" + screen + "-" + std::to_string(width) + "x" +
                                         std::to_string(height) + ".png",
                                     width, height, pixels, error);
        }
    }

    UiController& Ui() { return *GameManager::Instance()->UiController(); }

    // The colour of the last frame drawn at a window point.
    engine::Color Pixel(engine::Vec2 at) const {
        const auto x = static_cast<std::size_t>(std::clamp(static_cast<int>(at.x), 0, width - 1));
        const auto y = static_cast<std::size_t>(std::clamp(static_cast<int>(at.y), 0, height - 1));
        const std::size_t i = (y * static_cast<std::size_t>(width) + x) * 4;
        return engine::Color(pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, 1.0f);
    }
    static float Distance(const engine::Color& a, const engine::Color& b) {
        return glm::distance(glm::vec3(a), glm::vec3(b));
    }
    // A window point `share` of the way across a widget's rectangle (0 left, 1 right), at its
    // middle height.
    engine::Vec2 Across(const engine::Component& widget, float share) {
        const engine::Vec2 centre = *engine::UiSystem::Get().ScreenCenter(widget.gameObject());
        const float scale = Ui().GetComponent<engine::Canvas>()->ScaleFactorFor(engine::Vec2(width, height));
        const float w = widget.GetComponent<engine::RectTransform>()->size().x * scale;
        return centre + engine::Vec2((share - 0.5f) * w, 0.0f);
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderBackend> backend;
    std::unique_ptr<testing_support::ShippedGame> game;
    std::unique_ptr<DesktopUi> ui;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_P(ScreensWindowTest, EveryScreenIsReadableAndTappable) {
    ASSERT_EQ(width, GetParam().width);
    Check("lobby", "Canvas");
    Ui().OpenSetting();
    Frames(2);
    Check("settings", "UISetting");
    Ui().UISetting->Close();
    Ui().OpenShopCharacter();
    Frames(2);
    Check("shop", "ShopCharacter");
    Ui().ShopCharater->Show(false, true);
    Ui().OpenShopIap();
    Frames(2);
    Check("packs", "ShopIap");
    Ui().ShopIap->Show(false, true);
    if (IapController* iap = IapController::Instance()) iap->PurchaseProduct(static_cast<int>(IdPack::NO_ADS_PREMIUM));
    Frames(2);
    Check("purchase", "StoreDialog");
    if (auto* store = dynamic_cast<platform::LocalStore*>(&platform::Store::Current())) store->Cancel();
    Frames(2);
    // Once an interstitial has loaded it shows.
    for (int wait = 0; wait < 20 && !engine::UiSystem::Get().FindWidget("AdOverlay/BtnClose"); ++wait) {
        Frames(30);
        GameManager::Instance()->ShowInterAds("end_game_win");
        Frames(2);
    }
    Check("house ad", "AdOverlay");
    ASSERT_TRUE(engine::UiSystem::Get().Click("AdOverlay/BtnClose"));
    Frames(2);
    Ui().OpenUiWin(400);
    Frames(90);
    Check("win", "UiWin");
    RewardEndGame reward;
    Ui().OpenPopupReward(reward, TypeDialogReward::END_GAME);
    Frames(2);
    Check("reward", "PopupRewardEndGame");
    Ui().PopupRewardEndGame->Show(false, true);
    Ui().OpenLuckyWheel();
    Frames(2);
    Check("wheel", "LuckyWheel");
    // Mid-turn the prizes stay upright and on screen.
    ASSERT_TRUE(engine::UiSystem::Get().Click("LuckyWheel/Panel/btnFreeSpin"));
    Frames(100);
    ExpectTextsFit("wheel turning");
    Frames(100);
    // Stopped: the prize drawn stands under the pointer.
    auto& wheel = *static_cast<LuckyWheel*>(Ui().LuckeyWheel.Get());
    engine::UiSystem& widgets = engine::UiSystem::Get();
    const engine::Vec2 pointer = *widgets.ScreenCenter(*widgets.FindWidget("LuckyWheel/Panel/Pointer"));
    std::size_t nearest = 0;
    float best = 1e9f;
    for (std::size_t i = 0; i < wheel.listItemRewards.size(); ++i) {
        const float d = glm::distance(*widgets.ScreenCenter(wheel.listItemRewards[i]->gameObject()), pointer);
        if (d < best) best = d, nearest = i;
    }
    EXPECT_EQ(static_cast<int>(nearest), wheel.slotWheel);
    Ui().LuckeyWheel->Show(false, true);
    if (Ui().PopupRewardEndGame->IsShow()) Ui().PopupRewardEndGame->Show(false, true);
    GameManager::Instance()->PlayerDataManager()->SetKey(3);
    Ui().OpenPopupChestKey(RewardEndGame{});
    Frames(2);
    Check("chests", "PopupChestKey");
    Ui().PopupChestKey->OnClickBtnDone();
    Ui().OpenRateGame();
    Frames(2);
    Check("rate", "PopupRateGame");
}

// The shop's picture is the preview camera's: the hero stands in it, in the skin tapped.
TEST_P(ScreensWindowTest, TheShopPictureShowsTheHeroInTheSkinTriedOn) {
    Ui().OpenShopCharacter();
    Frames(2);
    ShopCharacter& shop = *Ui().ShopCharater;
    const std::optional<engine::Vec2> centre = engine::UiSystem::Get().ScreenCenter(shop.imgPreview->gameObject());
    ASSERT_TRUE(centre);
    // The hero's middle, a little above the picture's centre.
    const int x = static_cast<int>(centre->x), y = static_cast<int>(centre->y - 0.05f * static_cast<float>(height));
    const auto pixel = [&] {
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return engine::Color(pixels[at] / 255.0f, pixels[at + 1] / 255.0f, pixels[at + 2] / 255.0f, 1.0f);
    };
    const engine::Color background = shop.previewCamera->backgroundColor, human = pixel();
    EXPECT_GT(glm::distance(glm::vec3(human), glm::vec3(background)), 0.15f) << "no hero in the picture";
    ASSERT_TRUE(engine::UiSystem::Get().Click("ItemSkin1/btnView"));  // Hulk
    Frames(2);
    EXPECT_GT(glm::distance(glm::vec3(pixel()), glm::vec3(human)), 0.15f) << "the picture did not follow the tap";
}

// The duel as the window draws it: the hearts only while boxing, each fill image following its
// side's hearts after a real hit (the hero's drains from the right, the boss's from the left),
// then the force bar with its hand moving along it.
TEST_P(ScreensWindowTest, TheDuelsHeartsFollowTheHitsAndTheForceBarsHandMoves) {
    engine::UiSystem& widgets = engine::UiSystem::Get();
    ASSERT_EQ(widgets.FindWidget("HeartControll/HeartPlayer"), nullptr);
    ASSERT_TRUE(widgets.Click("BtnPlay"));
    ASSERT_TRUE(game->StepUntil(GameState::IN_GAME));
    game->Step(30);
    CharacterControll& hero = *GameManager::Instance()->CurrentLevelManager()->Player;
    hero.MoveToBoxing();
    hero.Set_When_Move_Boxing();
    // Landed, and the camera's swing to the side of the ring (0.4 s) has ended.
    game->Step(static_cast<int>((1.3f + 0.4f) / testing_support::ShippedGame::kFrame) + 5);
    HeartControll& hearts = *Ui().HeartControll;
    engine::Image& player = *hearts.imgFillPlayer;
    engine::Image& boss = *hearts.imgFillBoss;
    Frames(1);
    Check("duel", "TapControll");
    ASSERT_NE(widgets.FindWidget("HeartControll/HeartPlayer"), nullptr);
    ASSERT_NE(widgets.FindWidget("HeartControll/HeartBoss"), nullptr);
    EXPECT_LT(Distance(Pixel(Across(player, 0.95f)), player.color), 0.1f);
    EXPECT_LT(Distance(Pixel(Across(boss, 0.05f)), boss.color), 0.1f);

    // The boss's punches land on the idle hero.
    for (int i = 0; i < 600 && hearts.HeartFillPlayer == 1.0f; ++i) game->Step();
    ASSERT_LT(hearts.HeartFillPlayer, 1.0f);
    ASSERT_GT(hearts.HeartFillPlayer, 0.8f);
    Frames(1);
    EXPECT_EQ(player.fillAmount, hearts.HeartFillPlayer);
    EXPECT_GT(Distance(Pixel(Across(player, 0.95f)), player.color), 0.3f);
    EXPECT_LT(Distance(Pixel(Across(player, 0.05f)), player.color), 0.1f);

    // Quick taps on the button, as a finger makes them, until the boss is down.
    const engine::Vec2 button = *widgets.ScreenCenter(*Ui().TapControll->btnTap);
    engine::Pointer& finger = engine::InputSystem::Get().pointer();
    bool sawBossHit = false;
    for (int i = 0; i < 900 && !Ui().ForceBar->gameObject().activeInHierarchy(); ++i) {
        if (i % 9 == 0) {
            finger.Press(button);
            finger.Release(button);
        }
        game->Step();
        if (!sawBossHit && hearts.HeartFillBoss < 1.0f && hearts.HeartFillBoss > 0.0f) {
            sawBossHit = true;
            Frames(1);
            EXPECT_EQ(boss.fillAmount, hearts.HeartFillBoss);
            EXPECT_GT(Distance(Pixel(Across(boss, 0.05f)), boss.color), 0.3f);
            EXPECT_LT(Distance(Pixel(Across(boss, 0.95f)), boss.color), 0.1f);
        }
    }
    EXPECT_TRUE(sawBossHit);
    ASSERT_TRUE(Ui().ForceBar->gameObject().activeInHierarchy());
    game->Step(30);  // the tap button is back for the finishing tap
    Frames(1);
    Check("force bar", "TapControll");
    EXPECT_EQ(widgets.FindWidget("HeartControll/HeartPlayer"), nullptr);
    // The hand's face is drawn where the hand is, and moves with it.
    const engine::Transform& hand = *Ui().ForceBar->hand;
    const engine::Color face(1.0f);
    const float from = hand.localPosition().x;
    const engine::Vec2 before = *widgets.ScreenCenter(hand.gameObject());
    EXPECT_LT(Distance(Pixel(before), face), 0.1f);
    for (int i = 0; i < 60 && std::abs(hand.localPosition().x - from) < 60.0f; ++i) game->Step();
    Frames(1);
    const float scale = Ui().GetComponent<engine::Canvas>()->ScaleFactorFor(engine::Vec2(width, height));
    const engine::Vec2 after = *widgets.ScreenCenter(hand.gameObject());
    EXPECT_NEAR(after.x - before.x, (hand.localPosition().x - from) * scale, 1.0f);
    EXPECT_GT(std::abs(after.x - before.x), 20.0f);
    EXPECT_EQ(after.y, before.y);
    EXPECT_LT(Distance(Pixel(after), face), 0.1f);
    EXPECT_GT(Distance(Pixel(before), face), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreensWindowTest, ::testing::Values(Size{1280, 720}, Size{800, 600}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
