/*
 * Runs child processes for tests in two ways and collects what they leave. ProcessRun spawns
 * another program with a rebuilt environment, waits for it and then reads its output back from
 * files. ForkedChild runs a function in a copy of this process and gives the parent a pipe; each
 * successful Start needs one Finish, which drains the pipe and reaps the child.
 */
#include "tests/support/ProcessRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace testing_support {
namespace {

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether an inherited entry gives way: to the per-run folders, or to an entry of `env` with
// the same name (getenv would otherwise find the inherited one first).
bool IsReplaced(const std::string& entry, const std::vector<std::string>& env) {
    for (const char* name : {"ICONRUSH_CONTENT=", "XDG_DATA_HOME=", "HOME="})
        if (entry.rfind(name, 0) == 0) return true;
    for (const std::string& e : env) {
        // A bare NAME removes the variable: its name, then '='.
        const std::size_t eq = e.find('=');
        const std::size_t nameLength = eq == std::string::npos ? e.size() : eq;
        // The character after the name must be '=', so longer names survive: for PATH, nameLength
        // is 4, PATH=/bin matches and PATHS=/x, with 'S' at index 4, does not.
        if (entry.size() > nameLength && entry.compare(0, nameLength, e, 0, nameLength) == 0 && entry[nameLength] == '=')
            return true;
    }
    return false;
}

}  // namespace

ProcessRun ProcessRun::Start(const std::string& binary, const std::filesystem::path& home,
                             const std::vector<std::string>& args, const std::vector<std::string>& env,
                             const std::optional<std::string>& stdoutTo) {
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e)
        if (!IsReplaced(*e, env)) envStrings.emplace_back(*e);
    envStrings.push_back("HOME=" + (home / "home").string());
    envStrings.push_back("XDG_DATA_HOME=" + (home / "xdg").string());
    for (const std::string& e : env)
        if (e.find('=') != std::string::npos) envStrings.push_back(e);

    std::vector<std::string> argStrings{binary};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    // These point into the strings' own buffers, so argStrings and envStrings must not change
    // before the spawn. Both arrays end in a null pointer, as posix_spawn requires.
    std::vector<char*> argv, envp;
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    // With files the child can write any amount while the parent just waits; a pipe that nobody
    // reads would fill and block it.
    const auto outFile = home / "stdout.txt";
    const auto errFile = home / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!stdoutTo)
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    else if (stdoutTo->empty())
        posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutTo->c_str(), O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ProcessRun run;
    // posix_spawn returns its error number instead of setting errno, and does not search PATH for
    // argv[0].
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.err = std::string("spawn failed: ") + std::strerror(spawned);
        return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (!stdoutTo) run.out = Slurp(outFile);
    run.err = Slurp(errFile);
    return run;
}

ForkedChild ForkedChild::Start(const std::function<int(int reportFd)>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (child == 0) {
        close(fds[0]);
        // _exit skips the exit handlers and the unflushed stdio buffers copied from the parent.
        _exit(body(fds[1]));
    }
    // While the parent held a write end too, the read loop in Finish would never reach the end of
    // the pipe.
    close(fds[1]);
    return {child, fds[0]};
}

// Reads before it waits: a child blocked on a full pipe could not exit while the parent sat in
// waitpid.
std::string ForkedChild::Finish(int* status) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(output, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(output);
    output = -1;
    int code = 0;
    waitpid(pid, &code, 0);
    pid = -1;
    if (status) *status = code;
    return text;
}

}  // namespace testing_support
