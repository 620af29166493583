// Showing and hiding screens, and the open and close callbacks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "ui/UICanvas.h"
#include "ui/UiMainLobby.h"

namespace {

// One hidden screen with one sibling after it, so the screen starts at index 0 and being in front
// means index 1.
class UICanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene& scene = engine.scenes().CreateScene("main");
        canvas = &scene.CreateObject("Canvas");
        engine::GameObject& object = scene.CreateObject("Screen", &canvas->transform());
        object.SetActive(false);
        screen = &object.AddComponent<UICanvas>();
        scene.CreateObject("Other", &canvas->transform());
    }

    engine::Engine engine;
    engine::GameObject* canvas = nullptr;
    UICanvas* screen = nullptr;
};

TEST_F(UICanvasTest, ShowingAShownScreenOnlyBringsItToTheFront) {
    int opens = 0;
    screen->SetActionOpen([&] { ++opens; });
    // Both callbacks add one, so a count of 1 after showing means that a second open callback does
    // not run in addition to the first.
    screen->SetActionOpen([&] { ++opens; });
    screen->Show(true, true);
    EXPECT_TRUE(screen->IsShow());
    EXPECT_TRUE(screen->gameObject().activeSelf());
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(screen->transform().GetSiblingIndex(), 1);
    // Sent to the back by hand, so the next Show has something to do although the screen is
    // already shown.
    screen->transform().SetSiblingIndex(0);
    screen->Show(true, true);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(screen->transform().GetSiblingIndex(), 1);
}

TEST_F(UICanvasTest, CloseCallbacksRunLastPushedFirstOnePerClose) {
    std::vector<int> order;
    screen->Show(true, true);
    screen->SetActionClose([&] { order.push_back(1); });
    screen->SetActionClose([&] { order.push_back(2); });
    // An empty callback must not take a place on the stack. If it did, the first close would use
    // it up, the second would run 2, and 1 would never run.
    screen->SetActionClose({});
    // The back button counts as a close and takes callback 2; the Show(false) further down takes
    // 1.
    screen->OnBackPressed();
    EXPECT_FALSE(screen->gameObject().activeSelf());
    screen->Show(true, true);
    screen->Show(false, true);
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

TEST_F(UICanvasTest, AScreenPlacedShownStartsShown) {
    // Unlike the fixture's screen, this object is left active when the component is added, and
    // that makes it count as shown.
    engine::GameObject& placed = engine.scenes().GetSceneAt(0).CreateObject("Placed", &canvas->transform());
    UICanvas& shown = placed.AddComponent<UICanvas>();
    EXPECT_TRUE(shown.IsShow());
    // Hiding works without an earlier Show, because the starting state was taken from the object.
    shown.Show(false, true);
    EXPECT_FALSE(placed.activeSelf());
}

TEST_F(UICanvasTest, HidingTheLobbyHidesItsPlayButton) {
    engine::GameObject& object = engine.scenes().GetSceneAt(0).CreateObject("Lobby", &canvas->transform());
    UiMainLobby& lobby = object.AddComponent<UiMainLobby>();
    engine::GameObject& play = engine.scenes().GetSceneAt(0).CreateObject("Play", &object.transform());
    // The button is hidden through this reference, and its own active flag is what the test reads.
    lobby.btnHide = &play;
    lobby.Show(false, true);
    EXPECT_FALSE(play.activeSelf());
    lobby.ActiveMainLobby();
    EXPECT_TRUE(lobby.IsShow());
}

}  // namespace
