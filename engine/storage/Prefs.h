#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class PrefsDatabase;

// The process-wide key-value preference store: Prefs::GetInt("volume", 0). Open it once at start-up;
// every set is committed to <data folder>/prefs.db before it returns, so a value whose set
// returned survives a crash. Reads come from memory. Main thread only.
class Prefs {
public:
    // Opens (or creates) <dataDir>/prefs.db; a corrupt file is moved aside and a fresh one used.
    // False, with *error naming the path and the cause, when no usable database can be had.
    static bool Open(const std::filesystem::path& dataDir, std::string* error);
    static void Close();
    static bool IsOpen();
    // The data folder of the open store, where the game keeps its other files too; empty
    // while the store is closed.
    static std::filesystem::path DataFolder();
    // The application's per-user data folder: $XDG_DATA_HOME/<appName>/, else
    // $HOME/.local/share/<appName>/.
    static std::filesystem::path DefaultDataDir(std::string_view appName);

    // Reads give defaultValue for a missing key, a key holding another type, or a closed store.
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);

    // Each write replaces the key's value and type and is committed before it returns (true).
    // On a closed store or a failed write it logs an error, changes nothing and returns false.
    static bool SetInt(std::string_view key, int32_t value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
    // Also flushed to the disk before it returns: survives a power cut, not only a crash.
    static bool SetIntSynced(std::string_view key, int32_t value);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    // Adds delta to the stored integer, read from the file inside the write (so a change by
    // another connection is never lost), clamped to the 32-bit range; *result is the new value.
    static bool AddInt(std::string_view key, int64_t delta, int32_t* result = nullptr);

    // Writes between Begin and Commit are stored together or not at all; reads see them at once.
    // Commit(true) also flushes them to the disk. False from Commit: nothing was stored.
    static bool Begin();
    static bool Commit(bool synced = false);
    static void Rollback();
    // Runs `action` once the writes so far are committed (at once outside a transaction).
    static void AfterCommit(std::function<void()> action);

    // A stored value no reader can use is kept under key + ".unreadable" before anything
    // replaces it, and reported on standard error. KeepUnreadableInt: true when key holds
    // something other than a 32-bit integer (kept as above).
    static bool KeepUnreadable(std::string_view key, std::string_view why);
    static bool KeepUnreadableInt(std::string_view key);

    // Why writes are failing: kind None while they succeed; spell counts the times they started
    // failing, so the player is told once per spell.
    enum class FailureKind { None, Locked, DiskFull, ReadOnly, Other };
    static FailureKind LastFailureKind();
    static int FailureSpell();

    // The database behind the static functions.
    static PrefsDatabase& Database();
};

}  // namespace engine
