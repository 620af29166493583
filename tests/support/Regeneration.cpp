/*
 * Checks that committed content is still what its generator writes. RegenerationDifferences runs
 * the tool into a temporary folder through RunTool, lists both trees as relative paths and
 * compares the files byte for byte. The temporary folder goes away on return, so the result holds
 * only text.
 */
#include "tests/support/Regeneration.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <set>
#include <sstream>

#include "tests/support/TestSupport.h"

extern char** environ;

namespace testing_support {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> Files(const fs::path& root) {
    std::set<std::string> out;
    std::error_code ec;
    // The error_code forms end the walk instead of throwing, so a missing folder gives an empty
    // set; the caller then reports the other side's files as differences.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) out.insert(fs::relative(it->path(), root).generic_string());
    return out;
}

}  // namespace

int RunTool(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // `args` must hold at least the program's path, since argv[0] is what gets spawned, without a
    // PATH search.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // Death by a signal gives -1 here, not 128 + signal as in ProcessRun.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> RegenerationDifferences(const std::string& binary, const fs::path& committed,
                                                 const std::string& sub) {
    TempDir dir;
    const std::string tool = fs::path(binary).filename().string();
    const std::string fix = "; run: " + tool + " --out content";
    if (RunTool({binary, "--out", dir.path().string()}) != 0) return {tool + " failed"};
    const std::set<std::string> written = Files(dir.path() / sub);
    const std::set<std::string> kept = Files(committed / sub);
    std::vector<std::string> out;
    // Without this line, a tool that writes nothing would pass when the committed folder is empty
    // as well.
    if (written.empty()) out.push_back(tool + " wrote nothing below " + sub);
    for (const std::string& file : written) {
        if (!kept.count(file)) out.push_back(sub + "/" + file + " is not committed" + fix);
        else if (Read(committed / sub / file) != Read(dir.path() / sub / file)) out.push_back(sub + "/" + file + " differs" + fix);
    }
    // The second direction finds leftovers: files still committed that the tool no longer writes.
    for (const std::string& file : kept)
        if (!written.count(file)) out.push_back(sub + "/" + file + " is not generated any more" + fix);
    return out;
}

}  // namespace testing_support
