/*
 * Turns the .png files of a folder tree into shared sprites keyed by relative path. LoadFolder
 * drops the previous set, collects the paths, then reads each size and builds one clamped texture
 * per file. Find serves whatever the latest load left.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "engine/media/ImageDecoder.h"

namespace engine {

bool SpriteLibrary::LoadFolder(const std::filesystem::path& folder, std::string& error) {
    sprites_.clear();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return true;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".png") files.push_back(it->path());
    // Directory iteration has no fixed order; sorting makes the first bad file reported the same
    // on each run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        int w = 0, h = 0;
        std::string why;
        if (!ImageDecoder::ReadFileSize(file, w, h, &why)) {
            error = "sprite '" + file.string() + "' is not a picture we read: " + why;
            sprites_.clear();
            return false;
        }
        // With folder `art`, the file `art/ui/key.png` becomes `ui/key`; generic_string gives
        // forward slashes on Windows too.
        std::string name = file.lexically_relative(folder).replace_extension().generic_string();
        auto texture = std::make_shared<Texture>(name, file.string(), w, h);
        texture->wrapMode = TextureWrapMode::Clamp;
        sprites_[name] = Sprite::FromTexture(std::move(texture));
    }
    return true;
}

std::shared_ptr<const Sprite> SpriteLibrary::Find(std::string_view name) const {
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

}  // namespace engine
