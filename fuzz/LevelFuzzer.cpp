// A level document loaded live beside the shipped main scene, as the game controller loads a
// level on a fresh save: it is built, its objects wake and start, the lobby shows, play is
// tapped and the race runs for a moment. A document the loader takes must not fault once it
// runs; one it refuses stops the game with a fatal error, as it does the program.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/content/ContentDocument.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "framework/GameState.h"
#include "fuzz/support/ScratchFolder.h"
#include "fuzz/support/ShippedContent.h"
#include "game/GameFSM.h"
#include "game/GameManager.h"
#include "ui/UiController.h"
#include "ui/UiMainLobby.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLobbyFrames = 3;  // before play is tapped
constexpr int kRaceFrames = 12;  // after
// A fresh save starts on the first normal level.
constexpr int kFirstLevelScene = 4;

bool InLobby(GameManager& game) {
    return !game.IsLevelLoading() && game.GameStateController().HasCurrentState() &&
           game.GameStateController().GetCurrentState() == static_cast<int>(GameState::LOBBY);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ShippedContent::Get();
    static ScratchFolder saves;
    if (!engine::Prefs::Open(saves.path(), nullptr)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ShippedContent& content = ShippedContent::Get();
    content.ResetTuning();
    engine::Prefs::DeleteAll();
    engine::Time::Reset();
    engine::Random::Seed(1);
    const engine::ContentDocument level{"fuzz.json", std::string(reinterpret_cast<const char*>(data), size)};
    const engine::ContentLoader loader(content.registry(), content.templates().resolver());
    const auto shipped = content.scenes().MakeLoader(content.registry(), &content.templates());

    bool refused = false;
    {
        engine::Engine engine(content.registry().systems());
        engine.scenes().SetLoader([&](int index, engine::Scene& scene, std::string& why) {
            if (index != kFirstLevelScene) return shipped(index, scene, why);
            engine::ContentError error;
            if (loader.BuildScene(level, scene, error)) return true;
            why = error.ToString();
            if (why.empty()) std::abort();
            refused = true;
            return false;
        });
        engine.scenes().LoadScene(0);
        if (!engine.scenes().ProcessRequests()) std::abort();
        GameManager* game = GameManager::Instance();
        if (!game) std::abort();
        bool fatal = false;
        game->onFatalError.Subscribe([&fatal](const std::string&) { fatal = true; });

        for (int frame = 0; frame < kLobbyFrames + kRaceFrames && !fatal && !refused; ++frame) {
            if (frame == kLobbyFrames && InLobby(*game)) {
                UiController* ui = game->UiController();
                if (UiMainLobby* lobby = ui ? ui->UiMainLobby.Get() : nullptr) lobby->OnClickBtnPlay();
            }
            engine.Step(kFrame);
        }
        engine.scenes().UnloadAll();
    }
    return 0;
}
