#pragma once
#include <filesystem>
#include <memory>

#include "data/catalogues/Catalogues.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneList.h"
#include "engine/content/TemplateLibrary.h"

// The game's own content, loaded once per fuzzing process as the program loads it: the real
// component registry, the catalogues, the templates and the scene list, handed to the game
// (GameContent). Harnesses build their inputs against it.
class ShippedContent {
public:
    // Loads on first use; a shipped file that does not load stops the process (the harness
    // would test nothing).
    static ShippedContent& Get();

    // Gives DataGame back its shipped values: the game controller tunes it in memory per level,
    // and an input must not see what the one before it left.
    void ResetTuning();

    const std::filesystem::path& root() const { return root_; }
    const engine::ComponentRegistry& registry() const { return registry_; }
    const engine::TemplateLibrary& templates() const { return *templates_; }
    const engine::SceneList& scenes() const { return scenes_; }
    const Catalogues& catalogues() const { return catalogues_; }

private:
    ShippedContent();

    std::filesystem::path root_;
    engine::ComponentRegistry registry_;
    engine::SceneList scenes_;
    Catalogues catalogues_;
    DataGame shippedTuning_;
    std::unique_ptr<engine::TemplateLibrary> templates_;
};
