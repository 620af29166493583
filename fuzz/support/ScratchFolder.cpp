/*
 * Creates a uniquely named directory for each object, empties it on request and deletes it with
 * the object. Clean-up reports failures through an error_code instead of throwing.
 */
#include "fuzz/support/ScratchFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "iconrush-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        // A /dev/shm that exists may still refuse new folders, so the ordinary temp folder is
        // tried next.
        pattern = (fs::temp_directory_path() / "iconrush-fuzz-XXXXXX").string();
        mkdtemp(pattern.data());
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void ScratchFolder::Clear() const {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path_, ec)) fs::remove_all(entry.path(), ec);
}
