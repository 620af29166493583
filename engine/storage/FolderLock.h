#pragma once
#include <filesystem>
#include <string>

namespace engine {

// An exclusive lock on a folder for as long as the object lives: one process at a time may hold
// it, and the system lets go when the holder exits or is killed. Two processes that each keep a
// copy of the same saved data in memory would overwrite each other's changes.
class FolderLock {
public:
    enum class Outcome { Locked, HeldElsewhere, Failed };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Locks <folder>/.lock (made readable by the user only). HeldElsewhere: another process
    // holds it; Failed, with *error: the lock file cannot be made.
    Outcome Acquire(const std::filesystem::path& folder, std::string* error);
    bool IsHeld() const { return fd_ >= 0; }

    static constexpr const char* kFileName = ".lock";

private:
    int fd_ = -1;
};

}  // namespace engine
