#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// A folder of its own for a harness's files, on a memory file system where there is one (inputs
// are written and read thousands of times a second), removed with the object.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Empties the folder, so every input starts from the same state.
    void Clear() const;
    // Writes `size` bytes as the file `name` in the folder (replacing it) and gives its path;
    // a write that fails stops the process (the harness would test nothing).
    std::filesystem::path Write(const std::string& name, const std::uint8_t* data, std::size_t size) const;

private:
    std::filesystem::path path_;
};
