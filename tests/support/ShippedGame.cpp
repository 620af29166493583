/*
 * Builds a complete playable game in the test process and drives it frame by frame. The
 * constructor loads content, opens the saved data, installs the store, loads the main scene and
 * connects a scripted player; a step that fails leaves its reason in why_ and returns with ok_
 * still false. Check ok() before stepping, because engine_ may be null otherwise. Content,
 * preferences, store, random seed and input are process-wide, so only one game can live at a time.
 */
#include "tests/support/ShippedGame.h"

#include <stdlib.h>

#include <system_error>
#include <utility>

#include "app/AutoPlayer.h"
#include "app/IdleStrategy.h"
#include "app/RaceStrategy.h"
#include "app/GameAssets.h"
#include "app/RegisterAllComponents.h"
#include "app/ScreenClicks.h"
#include "data/GameContent.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/Prefs.h"
#include "game/GameFSM.h"
#include "game/GameManager.h"
#include "platform/LocalStore.h"

namespace testing_support {

ShippedGame::ShippedGame(Hero hero, std::filesystem::path dataDir) {
    engine::Log::SetEnabled(false);
    GameManager::switchLogOffAtStart = true;
    const std::filesystem::path contentRoot = ICONRUSH_SHIPPED_CONTENT_DIR;
    engine::ContentError contentError;
    if (!engine::SceneList::Load(contentRoot, scenes_, contentError)) {
        why_ = contentError.ToString();
        return;
    }
    CatalogueError catalogueError;
    catalogues_ = Catalogues::Load(contentRoot / "catalogues", catalogueError);
    if (!catalogues_) {
        why_ = catalogueError.ToString();
        return;
    }
    auto assets = GameAssets::Load(contentRoot, why_);
    if (!assets) return;
    RegisterAllComponents(registry_, assets);
    templates_ = std::make_unique<engine::TemplateLibrary>(registry_);
    // Hands out raw pointers to members of this object; the destructor sets them back to null
    // before catalogues_ is destroyed.
    GameContent::Set(&*catalogues_, templates_.get(), scenes_.count());
    // The aliasing shared_ptr points at the sprites but shares ownership of the whole assets
    // object, keeping it alive as long as the sprites are held.
    GameContent::SetSprites(std::shared_ptr<const engine::SpriteLibrary>(assets, &assets->sprites));
    if (!templates_->LoadFolder(contentRoot / "templates", contentError)) {
        why_ = contentError.ToString();
        return;
    }
    if (dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "iconrush-shipped-XXXXXX").string();
        // mkdtemp creates the folder and writes its real name over the X's in `pattern`, so the
        // string is the path afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            why_ = "no temp folder for the saved data";
            return;
        }
        dataDir_ = pattern;
        ownsData_ = true;
    } else {
        dataDir_ = std::move(dataDir);
    }
    if (!engine::Prefs::Open(dataDir_, &why_)) return;
    // A store of this game's own: the store delivers to the purchase controller that set it up.
    platform::Store::Install(std::make_unique<platform::LocalStore>(
        platform::LocalStore::Settings{contentRoot / "store" / "products.json", dataDir_ / "store"}));

    // Seeded before the first scene loads, so that random draws made while loading repeat from run
    // to run as well.
    engine::Random::Seed(1);
    loader_ = scenes_.MakeLoader(registry_, templates_.get());
    engine_ = std::make_unique<engine::Engine>();
    engine_->scenes().SetLoader(loader_);
    engine_->scenes().LoadScene(0);
    if (!engine_->scenes().ProcessRequests()) {
        why_ = "the main scene did not load";
        return;
    }
    // The scripted player taps play, then leaves the stick alone or races.
    std::unique_ptr<AutoplayStrategy> strategy;
    if (hero == Hero::Racing) strategy = std::make_unique<RaceStrategy>();
    else strategy = std::make_unique<IdleStrategy>();
    player_ = std::make_unique<AutoPlayer>(std::move(strategy));
    engine::InputSystem& input = engine::InputSystem::Get();
    input.SetClickHandler([](std::string_view widget) { ScreenClicks::Click(widget); });
    input.SetSource(player_.get());
    ok_ = true;
}

ShippedGame::~ShippedGame() {
    // The engine goes first, while the templates, content and player it may use still exist. The
    // data folder goes last, after Prefs is closed. Each step also has to work after a constructor
    // that returned early.
    engine_.reset();
    templates_.reset();
    GameContent::Set(nullptr, nullptr, 0);
    GameContent::SetSprites(nullptr);
    platform::Store::Install(nullptr);
    engine::Prefs::Close();
    std::error_code ec;
    if (ownsData_) std::filesystem::remove_all(dataDir_, ec);
}

void ShippedGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step(kFrame);
}

bool ShippedGame::In(GameState state) const {
    GameManager* game = GameManager::Instance();
    return game && game->GameStateController().HasCurrentState() &&
           game->GameStateController().GetCurrentState() == static_cast<int>(state);
}

bool ShippedGame::StepUntil(GameState state, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Looks before stepping, so a state already reached costs no frame. The default 1200
        // frames are 20 seconds of game time at 1/60 s each.
        if (In(state)) return true;
        Step();
    }
    return false;
}

int ShippedGame::loadedLevel() const {
    auto& scenes = engine_->scenes();
    // Scene 0 is the main scene, which stays loaded; the level is the second one.
    return scenes.sceneCount() > 1 ? scenes.GetSceneAt(1).buildIndex() : -1;
}

bool ShippedGame::PlayScene(int buildIndex) {
    if (!StepUntil(GameState::IN_GAME)) return false;
    auto& scenes = engine_->scenes();
    scenes.UnloadScene(loadedLevel());
    Step();
    scenes.LoadScene(buildIndex);
    // Waits for the lobby first: the state may still be IN_GAME from the old level, and a lone
    // wait for IN_GAME would then succeed at once.
    return StepUntil(GameState::LOBBY) && StepUntil(GameState::IN_GAME);
}

}  // namespace testing_support
