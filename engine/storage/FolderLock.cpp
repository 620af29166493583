#include "engine/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

FolderLock::Outcome FolderLock::Acquire(const std::filesystem::path& folder, std::string* error) {
    if (fd_ >= 0) return Outcome::Locked;
    const std::filesystem::path file = folder / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = "cannot make the lock file " + file.string() + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    // flock, not fcntl locks: those belong to the process and any close of the file by any
    // code would drop them.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int cause = errno;
        ::close(fd);
        if (cause == EWOULDBLOCK) return Outcome::HeldElsewhere;
        if (error) *error = "cannot lock " + file.string() + ": " + std::strerror(cause);
        return Outcome::Failed;
    }
    fd_ = fd;
    return Outcome::Locked;
}

}  // namespace engine
