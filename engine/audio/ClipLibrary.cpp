/*
 * Loads a folder tree of sound files into a map from name to shared clip. The map is built aside
 * and takes the place of the old one after the last file has loaded. A missing folder counts as
 * success, and like a listing error it leaves the present clips alone; a file that fails to load
 * empties the library.
 */
#include "engine/audio/ClipLibrary.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace engine {

bool ClipLibrary::LoadFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return true;
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const auto ext = it->path().extension();
        if (it->is_regular_file() && (ext == ".wav" || ext == ".ogg")) files.push_back(it->path());
    }
    if (ec) {
        error = "sounds: cannot list " + folder.string() + ": " + ec.message();
        return false;
    }
    // Sorted, so the first bad file reported is the same on every machine.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> loaded;
    for (const auto& file : files) {
        auto clip = AudioClip::LoadFile(file, error);
        if (!clip) {
            clips_.clear();
            return false;
        }
        // The generic form uses forward slashes on every platform. When Lobby.ogg and Lobby.wav
        // lie side by side, the .wav sorts later and takes the name.
        loaded[file.lexically_relative(folder).replace_extension().generic_string()] = std::move(clip);
    }
    clips_ = std::move(loaded);
    return true;
}

std::shared_ptr<const AudioClip> ClipLibrary::Find(std::string_view name) const {
    const auto it = clips_.find(name);
    return it != clips_.end() ? it->second : nullptr;
}

}  // namespace engine
