/*
 * Gives fuzz harnesses real files to read from one uniquely named directory. The constructor makes
 * it, Write and Clear change what is in it, and the destructor deletes the whole tree.
 */
#include "fuzz/support/ScratchFolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "iconrush-fuzz-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the pattern itself becomes the
    // folder's path.
    if (mkdtemp(pattern.data()) == nullptr) {
        pattern = (fs::temp_directory_path() / "iconrush-fuzz-XXXXXX").string();
        mkdtemp(pattern.data());
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::filesystem::path ScratchFolder::Write(const std::string& name, const std::uint8_t* data, std::size_t size) const {
    const fs::path file = path_ / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffered bytes, so a late write error shows in the check below.
    out.close();
    if (!out) std::abort();
    return file;
}

void ScratchFolder::Clear() const {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path_, ec)) fs::remove_all(entry.path(), ec);
}
