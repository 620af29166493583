#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

// The pictures of a content folder as sprites, each the whole of its texture: found once at
// start-up and shared by every image and sprite renderer that names them. A sprite's name is its
// path below the folder without ".png" ("icon_key"). Only the sizes are read here; the drawing
// client loads the pixels when it first draws one.
class SpriteLibrary {
public:
    // Every .png file below `folder` (none when the folder does not exist). False with `error`
    // at the first file that is no picture; the library is then left empty.
    bool LoadFolder(const std::filesystem::path& folder, std::string& error);

    // Null when there is no such sprite.
    std::shared_ptr<const Sprite> Find(std::string_view name) const;
    int count() const { return static_cast<int>(sprites_.size()); }

private:
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
};

}  // namespace engine
