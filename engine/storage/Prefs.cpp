/*
 * Forwards static preference calls to a single PrefsDatabase shared by the whole process, so
 * callers need no object of their own. Open has to succeed before writes can store anything; until
 * then reads fall back to their defaults. Apart from forwarding, the code works out the per-user
 * data folder from the environment and fixes the limits for integer additions.
 */
#include "engine/storage/Prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <limits>

#include "engine/storage/PrefsDatabase.h"

namespace engine {

PrefsDatabase& Prefs::Database() {
    // Built on the first call and destroyed at normal process exit, when its destructor rolls back
    // an unfinished transaction and closes the file.
    static PrefsDatabase database;
    return database;
}

bool Prefs::Open(const std::filesystem::path& dataDir, std::string* error) { return Database().Open(dataDir, error); }
void Prefs::Close() { Database().Close(); }
bool Prefs::IsOpen() { return Database().IsOpen(); }
std::filesystem::path Prefs::DataFolder() { return IsOpen() ? Database().FilePath().parent_path() : std::filesystem::path(); }

std::filesystem::path Prefs::DefaultDataDir(std::string_view appName) {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // With "/data" and "game" this gives "/data/game"; an appName starting with '/' would replace
    // the base folder altogether.
    if (dataHome != nullptr && dataHome[0] == '/') return std::filesystem::path(dataHome) / appName;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        // The entry belongs to the C library and a later lookup may overwrite it, so pw_dir is
        // copied into a path before returning.
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    // Open refuses an empty folder with an error, so this result cannot end up as a path relative
    // to the working directory.
    if (home == nullptr || home[0] == '\0') return {};
    return std::filesystem::path(home) / ".local" / "share" / appName;
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) { return Database().GetInt(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Database().GetFloat(key, defaultValue); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Database().GetString(key, defaultValue);
}
bool Prefs::HasKey(std::string_view key) { return Database().HasKey(key); }

bool Prefs::SetInt(std::string_view key, int32_t value) { return Database().SetInt(key, value); }
bool Prefs::SetFloat(std::string_view key, float value) { return Database().SetFloat(key, value); }
bool Prefs::SetString(std::string_view key, std::string_view value) { return Database().SetString(key, value); }
bool Prefs::SetIntSynced(std::string_view key, int32_t value) { return Database().SetIntSynced(key, value); }
bool Prefs::DeleteKey(std::string_view key) { return Database().DeleteKey(key); }
bool Prefs::DeleteAll() { return Database().DeleteAll(); }

bool Prefs::AddInt(std::string_view key, int64_t delta, int32_t* result) {
    // The sum is formed in 64 bits before clamping: 2147483647 plus 1 stays 2147483647 instead of
    // wrapping.
    return Database().AddInt(key, delta, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), result);
}
bool Prefs::Begin() { return Database().Begin(); }
bool Prefs::Commit(bool synced) { return Database().Commit(synced); }
void Prefs::Rollback() { Database().Rollback(); }
// Inside nested transactions the action waits for the outermost commit, and a rollback drops it.
void Prefs::AfterCommit(std::function<void()> action) { Database().AfterCommit(std::move(action)); }
bool Prefs::KeepUnreadable(std::string_view key, std::string_view why) { return Database().KeepUnreadable(key, why); }
bool Prefs::KeepUnreadableInt(std::string_view key) { return Database().KeepUnreadableInt(key); }
Prefs::FailureKind Prefs::LastFailureKind() {
    // Converts by number, so both enums must keep the same order: DiskFull is 2 here.
    return static_cast<FailureKind>(static_cast<int>(Database().LastFailure().kind));
}
int Prefs::FailureSpell() { return Database().LastFailure().spell; }

}  // namespace engine
