#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/catalogues/Catalogues.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneList.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/core/Engine.h"

// The content folder of the source tree, loaded the way the game loads it: the game's component
// registry, the catalogues, the template library, the scene list. Loaded once per test program.
class ShippedContent {
public:
    static ShippedContent& Get();
    // Scene-list indices of every scene but the main one, read from the list itself.
    static std::vector<int> LevelIndices();

    // Builds scene `index` into `out` (a scene that is never loaded, so nothing in it wakes).
    bool Build(int index, engine::Scene& out, std::string& error) const;

    std::string error;  // empty when everything loaded
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::Engine> engine;
    std::optional<Catalogues> catalogues;
    std::unique_ptr<engine::TemplateLibrary> templates;
    engine::SceneList scenes;

private:
    ShippedContent();
};
