/*
 * Fills one shared object from three asset folders in turn; the first that fails yields null, so
 * no caller gets a partly loaded set.
 */
#include "app/GameAssets.h"

std::shared_ptr<const GameAssets> GameAssets::Load(const std::filesystem::path& contentRoot, std::string& error) {
    auto assets = std::make_shared<GameAssets>();
    if (!assets->models.LoadFolder(contentRoot / "models", error)) return nullptr;
    if (!assets->sprites.LoadFolder(contentRoot / "sprites", error)) return nullptr;
    if (!assets->sounds.LoadFolder(contentRoot / "sounds", error)) return nullptr;
    return assets;
}
