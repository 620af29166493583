/*
 * Writes the bytes to a sibling file named after the process id, then flushes, closes and renames
 * it, in that order, so the new name never refers to unflushed data. A failure up to the rename
 * goes through one lambda, which removes the temporary file and reports the cause.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
    std::string scratch;
    if (error == nullptr) error = &scratch;
    const std::filesystem::path temporary = file.string() + ".tmp-" + std::to_string(::getpid());
    auto fail = [&](const std::string& what, int fd) {
        // Saved first, since close and unlink may overwrite errno.
        const int cause = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        *error = what + " " + file.string() + ": " + std::strerror(cause);
        return false;
    };
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("cannot write", -1);
    for (std::size_t done = 0; done < bytes.size();) {
        // May take fewer bytes than asked: if 4096 of 10000 go out, the next call asks for the
        // remaining 5904.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("cannot write", fd);
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return fail("cannot flush", fd);
    // The descriptor must not be closed twice, even after a failed close, hence the -1.
    if (::close(fd) != 0) return fail("cannot write", -1);
    if (::rename(temporary.c_str(), file.c_str()) != 0) return fail("cannot replace", -1);
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace engine
