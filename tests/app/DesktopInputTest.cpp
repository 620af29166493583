// The shipped game driven through SDL's own events, as the desktop window hands them on: a
// mouse click on the lobby's play button starts the race; a mouse drag steers.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <optional>
#include <string>

#include "app/GameAssets.h"
#include "app/RegisterAllComponents.h"
#include "data/GameContent.h"
#include "data/catalogues/Catalogues.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneList.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Engine.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/input/sdl/SdlInputDevices.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "game/GameFSM.h"
#include "game/GameManager.h"
#include "tests/support/TestSupport.h"
#include "ui/UiController.h"
#include "ui/UiMainLobby.h"

namespace {

// Boots the real game content up to the lobby, without opening a window, and feeds it mouse input
// through SDL's event queue. Tests push events, call Frame to have them handled, then read the
// state.
class DesktopInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping ends SetUp and the test body does not run, but TearDown still does; sdlUp stays
        // false then, so SDL is not shut down without having started.
        if (SDL_Init(SDL_INIT_EVENTS) != 0) GTEST_SKIP() << "SDL events unavailable: " << SDL_GetError();
        sdlUp = true;
        engine::ContentError error;
        ASSERT_TRUE(engine::SceneList::Load(ICONRUSH_SOURCE_CONTENT, scenes, error)) << error.ToString();
        CatalogueError catalogueError;
        catalogues = Catalogues::Load(std::string(ICONRUSH_SOURCE_CONTENT) + "/catalogues", catalogueError);
        ASSERT_TRUE(catalogues) << catalogueError.ToString();
        std::string assetError;
        auto assets = GameAssets::Load(ICONRUSH_SOURCE_CONTENT, assetError);
        ASSERT_TRUE(assets) << assetError;
        RegisterAllComponents(registry, assets);
        templates = std::make_unique<engine::TemplateLibrary>(registry);
        GameContent::Set(&*catalogues, templates.get(), scenes.count());
        ASSERT_TRUE(templates->LoadFolder(std::string(ICONRUSH_SOURCE_CONTENT) + "/templates", error)) << error.ToString();
        std::string why;
        ASSERT_TRUE(engine::Prefs::Open(dir.path() / "data", &why)) << why;
        GameManager::switchLogOffAtStart = false;
        engine = std::make_unique<engine::Engine>(registry.systems());
        engine->scenes().SetLoader(scenes.MakeLoader(registry, templates.get()));
        devices = std::make_unique<engine::InputDevices>(engine::InputSystem::Get());
        // Lets the UI claim a press: where Captures says yes, the press belongs to the UI and must
        // not start steering.
        devices->SetPointerCapture([](const engine::Vec2& at) { return engine::UiSystem::Get().Captures(at); });
        sdl = std::make_unique<engine::SdlInputDevices>(*devices);
        engine->scenes().LoadScene(0);
        ASSERT_TRUE(engine->scenes().ProcessRequests());
        // Ten frames at most, so a game that never reaches the lobby fails on the next line
        // instead of hanging.
        for (int i = 0; i < 10 && State() != GameState::LOBBY; ++i) Frame();
        ASSERT_EQ(State(), GameState::LOBBY);
    }
    // Takes things down in the reverse order of making: sdl was built on devices, and the engine
    // goes before the save is closed. GameContent is cleared while the catalogues and templates it
    // was pointed at still exist, since members are destroyed only after TearDown.
    void TearDown() override {
        sdl.reset();
        devices.reset();
        engine.reset();
        engine::Prefs::Close();
        GameContent::Set(nullptr, nullptr, 0);
        if (sdlUp) SDL_Quit();
    }

    GameState State() const { return static_cast<GameState>(GameManager::Instance()->GameStateController().GetCurrentState()); }
    // What the window does each frame: hand SDL's events on, feed the sticks, step.
    void Frame() {
        // The queue is drained, so a press and a motion pushed together are handled in the same
        // frame, in the order pushed.
        SDL_Event e;
        while (SDL_PollEvent(&e)) sdl->HandleEvent(e);
        devices->Feed();
        engine->Step(1.0f / 60.0f);
    }
    // Only queues the event; nothing happens until Frame. Coordinates are cut to whole pixels, and
    // the ASSERT ends just this helper, so the calling test goes on after a failed push.
    static void PushButton(Uint32 type, engine::Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // No held button is set in the event, so a drag has to follow from the button press queued
    // earlier.
    static void PushMotion(engine::Vec2 at) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<Sint32>(at.x);
        e.motion.y = static_cast<Sint32>(at.y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    bool sdlUp = false;
    testing_support::TempDir dir;
    engine::SceneList scenes;
    std::optional<Catalogues> catalogues;
    engine::ComponentRegistry registry;
    // Made from the registry, so it is declared after it: members are destroyed in reverse, which
    // frees this one first.
    std::unique_ptr<engine::TemplateLibrary> templates;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::InputDevices> devices;
    std::unique_ptr<engine::SdlInputDevices> sdl;
};

TEST_F(DesktopInputTest, AMouseClickOnThePlayButtonStartsTheRace) {
    engine::GameObject* play = GameManager::Instance()->UiController()->UiMainLobby->BtnPlay();
    ASSERT_NE(play, nullptr);
    const std::optional<engine::Vec2> at = engine::UiSystem::Get().ScreenCenter(*play);
    ASSERT_TRUE(at);
    // A click beside the button does nothing.
    PushButton(SDL_MOUSEBUTTONDOWN, engine::Vec2(640, 300));
    PushButton(SDL_MOUSEBUTTONUP, engine::Vec2(640, 300));
    Frame();
    EXPECT_EQ(State(), GameState::LOBBY);
    PushButton(SDL_MOUSEBUTTONDOWN, *at);
    Frame();
    EXPECT_EQ(State(), GameState::LOBBY);  // a click needs the release
    PushButton(SDL_MOUSEBUTTONUP, *at);
    Frame();
    EXPECT_EQ(State(), GameState::IN_GAME);
    EXPECT_FALSE(play->activeInHierarchy());
}

// Drags twice: once beginning on the button, which must reach neither the device's stick nor the
// game's joystick, and once over the track, which must steer.
TEST_F(DesktopInputTest, APressOnThePlayButtonNeverSteersAndADragOverTheTrackDoes) {
    engine::VirtualJoystick& stick = engine::InputSystem::Get().Find("Joystick");
    const engine::Vec2 play = *engine::UiSystem::Get().ScreenCenter(*GameManager::Instance()->UiController()->UiMainLobby->BtnPlay());
    PushButton(SDL_MOUSEBUTTONDOWN, play);
    PushMotion(play + engine::Vec2(60, 0));
    Frame();
    EXPECT_FALSE(devices->stick().active());
    EXPECT_EQ(stick.Direction(), engine::Vec2(0.0f));
    PushButton(SDL_MOUSEBUTTONUP, play + engine::Vec2(60, 0));  // still on the button: a click
    Frame();
    ASSERT_EQ(State(), GameState::IN_GAME);
    ASSERT_TRUE(stick.enabled());
    PushButton(SDL_MOUSEBUTTONDOWN, engine::Vec2(640, 300));
    // 40 pixels right and 40 up. Screen y grows downwards, so going from 300 to 260 has to come
    // out as a positive Vertical.
    PushMotion(engine::Vec2(680, 260));
    Frame();
    EXPECT_GT(stick.Horizontal(), 0.3f);
    EXPECT_GT(stick.Vertical(), 0.3f);
    PushButton(SDL_MOUSEBUTTONUP, engine::Vec2(680, 260));
    Frame();
    EXPECT_EQ(stick.Direction(), engine::Vec2(0.0f));
}

}  // namespace
