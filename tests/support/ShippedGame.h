#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "data/catalogues/Catalogues.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneList.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Engine.h"
#include "framework/GameState.h"

class AutoPlayer;

namespace testing_support {

// The whole game on the shipped content, as the headless runner starts it (seed 1, log off,
// the autoplayer in the persistent scene), its saved data in a throw-away folder or in
// `dataDir` (kept, so a second game can start on the first one's saved data). The main
// scene is loaded by the constructor; its controller then loads the first level. Shared by the
// tests and the benchmarks (which build this file themselves).
class ShippedGame {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit ShippedGame(std::filesystem::path dataDir = {});
    ~ShippedGame();
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    // False (with why()) when the content or the saved data could not be set up.
    bool ok() const { return ok_; }
    const std::string& why() const { return why_; }

    engine::Engine& engine() { return *engine_; }
    int sceneCount() const { return scenes_.count(); }
    std::string sceneName(int buildIndex) const { return scenes_.entry(buildIndex); }

    void Step(int frames = 1);
    // Frames until the game is in `state` (at most `maxFrames`); false if it never got there.
    bool StepUntil(GameState state, int maxFrames = 1200);
    // The scene of the loaded level, -1 when none.
    int loadedLevel() const;

private:
    bool ok_ = false;
    std::string why_;
    std::filesystem::path dataDir_;
    bool ownsData_ = false;
    engine::SceneList scenes_;
    std::optional<Catalogues> catalogues_;
    engine::ComponentRegistry registry_;
    std::unique_ptr<engine::TemplateLibrary> templates_;
    engine::SceneManager::Loader loader_;
    std::unique_ptr<AutoPlayer> player_;  // outlives the engine that asks it
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
