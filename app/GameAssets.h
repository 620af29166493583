#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/SpriteLibrary.h"

// The shared assets the content documents name: the models (content/models), the sounds
// (content/sounds) and the pictures (content/sprites), loaded once at start-up.
class GameAssets {
public:
    // Null with `error` (naming the file) when a model or sound does not load.
    static std::shared_ptr<const GameAssets> Load(const std::filesystem::path& contentRoot, std::string& error);

    engine::ModelLibrary models;
    engine::ClipLibrary sounds;
    engine::SpriteLibrary sprites;
};
