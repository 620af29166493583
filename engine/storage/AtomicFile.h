#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces a whole file so that a crash, a kill or a full disk leaves either the old contents or
// the new, never a part: written to a temporary file beside it, flushed to the disk, renamed over
// the old one, and the folder flushed so the rename itself lasts. The file is readable by the
// user only (0600).
class AtomicFile {
public:
    // False, with *error naming the file and the cause, when the new contents could not be put
    // in place; the old file is then unchanged.
    static bool Write(const std::filesystem::path& file, std::string_view bytes, std::string* error);
};

}  // namespace engine
