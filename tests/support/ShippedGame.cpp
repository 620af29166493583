#include "tests/support/ShippedGame.h"

#include <stdlib.h>

#include <system_error>
#include <utility>

#include "app/AutoPlayer.h"
#include "app/IdleStrategy.h"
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

namespace testing_support {

ShippedGame::ShippedGame(std::filesystem::path dataDir) {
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
    GameContent::Set(&*catalogues_, templates_.get(), scenes_.count());
    if (!templates_->LoadFolder(contentRoot / "templates", contentError)) {
        why_ = contentError.ToString();
        return;
    }
    if (dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "iconrush-shipped-XXXXXX").string();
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

    engine::Random::Seed(1);
    loader_ = scenes_.MakeLoader(registry_, templates_.get());
    engine_ = std::make_unique<engine::Engine>();
    engine_->scenes().SetLoader(loader_);
    engine_->scenes().LoadScene(0);
    if (!engine_->scenes().ProcessRequests()) {
        why_ = "the main scene did not load";
        return;
    }
    // The scripted player taps play and leaves the stick alone.
    player_ = std::make_unique<AutoPlayer>(std::make_unique<IdleStrategy>());
    engine::InputSystem& input = engine::InputSystem::Get();
    input.SetClickHandler([](std::string_view widget) { ScreenClicks::Click(widget); });
    input.SetSource(player_.get());
    ok_ = true;
}

ShippedGame::~ShippedGame() {
    engine_.reset();
    templates_.reset();
    GameContent::Set(nullptr, nullptr, 0);
    engine::Prefs::Close();
    std::error_code ec;
    if (ownsData_) std::filesystem::remove_all(dataDir_, ec);
}

void ShippedGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step(kFrame);
}

bool ShippedGame::StepUntil(GameState state, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        GameManager* game = GameManager::Instance();
        if (game && game->GameStateController().HasCurrentState() &&
            game->GameStateController().GetCurrentState() == static_cast<int>(state))
            return true;
        Step();
    }
    return false;
}

int ShippedGame::loadedLevel() const {
    auto& scenes = engine_->scenes();
    return scenes.sceneCount() > 1 ? scenes.GetSceneAt(1).buildIndex() : -1;
}

}  // namespace testing_support
