#pragma once
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// What a finished child process left: its exit code (128 + signal when killed) and output.
struct ProcessRun {
    int exitCode = -1;
    std::string out;
    std::string err;

    // Runs `binary` with `args` and waits for it. The environment is the test's own with the
    // per-user folders moved under `home` (HOME, XDG_DATA_HOME), so nothing can reach the real
    // user's data, and ICONRUSH_CONTENT removed; `env` entries ("NAME=value") replace the inherited
    // ones of the same name; a bare "NAME" removes the variable.
    // Output goes through files in `home`; standard output instead to `stdoutTo` when one is
    // given ("/dev/full"), or closed when that is empty.
    static ProcessRun Start(const std::string& binary, const std::filesystem::path& home,
                            const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                            const std::optional<std::string>& stdoutTo = std::nullopt);
};

// A forked child that runs `body` with the write end of a pipe and then _exits with its code;
// the parent keeps the read end (output). pid is -1 when the fork failed.
struct ForkedChild {
    pid_t pid = -1;
    int output = -1;

    static ForkedChild Start(const std::function<int(int reportFd)>& body);
    // Reads the pipe to its end (the child exited or was killed), closes it, and reaps the
    // child: *status is its wait status.
    std::string Finish(int* status);
};

}  // namespace testing_support
