#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One key-value preference database: a SQLite file with a table of typed values, mirrored in
// memory so reads never touch the disk. Every set is committed before it returns. Main thread
// only; Prefs wraps one process-wide instance of this class.
class PrefsDatabase {
public:
    // The database file inside a data folder.
    static constexpr std::string_view FileName = "prefs.db";

    PrefsDatabase() = default;
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Opens or creates <dataDir>/prefs.db, creating dataDir if needed; closes any database
    // opened before. A corrupt file is moved aside (never deleted) and a fresh one is used.
    // False when no usable database can be had; *error (if given) then names the path and cause.
    bool Open(const std::filesystem::path& dataDir, std::string* error);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    // The open database file; empty when closed.
    const std::filesystem::path& FilePath() const { return filePath_; }

    // Reads give defaultValue for a missing key and for a key that holds another type.
    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    bool HasKey(std::string_view key) const;

    // Each write is one committed transaction; it returns true once the value is stored.
    // On failure (store closed, disk error, NaN float) it logs an error and changes nothing.
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    // As SetInt, but the commit is flushed to the disk before it returns, so the value survives
    // a power cut too (a purchase record, where the stall of one fsync is worth it).
    bool SetIntSynced(std::string_view key, int32_t value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

private:
    using Value = std::variant<int32_t, float, std::string>;

    // Lets the cache be searched with a string_view, so reads of existing keys do not allocate.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    enum class OpenOutcome { Opened, Corrupt, Failed };

    OpenOutcome OpenFile(const std::filesystem::path& file, std::string* reason);
    int PrepareStatements();
    int LoadCache();
    bool Write(std::string_view operation, std::string_view key, Value value);
    bool Step(sqlite3_stmt* statement, std::string* message);
    void LogFailure(std::string_view operation, std::string_view key, std::string_view message) const;
    void Release();
    const Value* Find(std::string_view key) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::filesystem::path filePath_;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> cache_;
};

}  // namespace engine
