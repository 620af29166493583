#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// The sounds of a content folder, loaded once and shared by every source that names them. A
// clip's name is its path below the folder without the extension ("Music/Lobby").
class ClipLibrary {
public:
    // Every .wav and .ogg file below `folder` (none when the folder does not exist). False with
    // `error` at the first file that does not load; the library is then left empty.
    bool LoadFolder(const std::filesystem::path& folder, std::string& error);

    // Null when there is no such clip.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    int count() const { return static_cast<int>(clips_.size()); }

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace engine
