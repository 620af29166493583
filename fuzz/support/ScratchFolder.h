#pragma once
#include <filesystem>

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

private:
    std::filesystem::path path_;
};
