/*
 * Runs a test body against a tmpfs of limited size without touching the mounts of the test
 * process. A forked child enters its own mount namespace, mounts the tmpfs, runs the body and
 * sends the resulting text through the pipe; its exit code tells the parent whether that text is
 * the body's result or the reason no file system could be made.
 */
#include "tests/support/SmallFileSystem.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "tests/support/ProcessRun.h"
#include "tests/support/TestSupport.h"

namespace testing_support {
namespace {

// Exit code by which the child says the set-up failed, as opposed to 0 after the body has run.
constexpr int kNoFileSystem = 77;

bool WriteProcFile(const char* path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    // The text sits in the stream's buffer until the flush, so only then does a refusal by the
    // kernel show.
    return static_cast<bool>(out.flush());
}

// A mount namespace of this process's own: as root directly, else as root of a new user
// namespace (where the kernel allows those).
bool EnterOwnMountNamespace(std::string* why) {
    if (unshare(CLONE_NEWNS) == 0) return true;
    // Read before unshare: inside a new user namespace with no mapping yet, getuid and getgid no
    // longer give the real ids.
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        *why = std::string("no mount namespace for a test (") + std::strerror(errno) + ")";
        return false;
    }
    // An unprivileged process may write gid_map only after setgroups is denied.
    WriteProcFile("/proc/self/setgroups", "deny");
    // For uid 1000 this writes "0 1000 1": one id, 0 inside standing for 1000 outside.
    if (!WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
        *why = "cannot map the user into a user namespace";
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> InSmallFileSystem(std::size_t bytes,
                                             const std::function<std::string(const std::filesystem::path&)>& body,
                                             std::string* whyNot) {
    // Only the parent removes this folder; the child leaves through _exit, which runs no
    // destructor for its copy.
    const TempDir scratch;
    const std::filesystem::path mountPoint = scratch.path() / "small";
    std::filesystem::create_directories(mountPoint);
    ForkedChild child = ForkedChild::Start([&](int reportFd) {
        std::string result;
        int code = 0;
        std::string why;
        if (!EnterOwnMountNamespace(&why)) {
            result = why;
            // Making every mount private first keeps the tmpfs from propagating back to the
            // namespace this one was copied from.
            code = kNoFileSystem;
        } else if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                   mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) != 0) {
            result = std::string("cannot mount a small tmpfs (") + std::strerror(errno) + ")";
            code = kNoFileSystem;
        } else {
            result = body(mountPoint);
            // MNT_DETACH lets the unmount go through even if the body left a file open there.
            umount2(mountPoint.c_str(), MNT_DETACH);
        }
        // A write to the pipe may take only part of the text, so it goes on from where the last
        // one stopped.
        for (std::size_t done = 0; done < result.size();) {
            const ssize_t n = write(reportFd, result.data() + done, result.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        return code;
    });
    if (child.pid < 0) {
        *whyNot = "cannot start a child process";
        return std::nullopt;
    }
    int status = 0;
    const std::string output = child.Finish(&status);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoFileSystem) {
        *whyNot = output;
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child process ended abnormally (status " + std::to_string(status) + "): " + output;
    return output;
}

}  // namespace testing_support
