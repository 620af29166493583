#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One key-value preference database: a SQLite file with a table of typed values, mirrored in
// memory so reads never touch the disk. Every set is committed before it returns, or, between
// Begin and Commit, with the others of its transaction. Main thread only; Prefs wraps one
// process-wide instance of this class.
class PrefsDatabase {
public:
    // The database file inside a data folder.
    static constexpr std::string_view FileName = "prefs.db";
    // Suffix of the key that keeps a stored value no reader could read, before it is replaced.
    static constexpr std::string_view UnreadableSuffix = ".unreadable";

    // Why a write did not reach the disk, as the player is told.
    enum class FailureKind { None, Locked, DiskFull, ReadOnly, Other };
    struct Failure {
        FailureKind kind = FailureKind::None;
        std::string reason;
        // Counts the times writing started to fail (a success in between ends a spell).
        int spell = 0;
    };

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
    // Used by a file of another name (the store's records beside the game's saved data).
    void SetFileName(std::string_view name) { fileName_ = std::string(name); }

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

    // Adds delta to the integer stored under key, read from the file inside the write
    // transaction (not from memory: another connection may have changed it), clamped to
    // minValue … maxValue. A missing value counts as 0; an unreadable one is kept under its
    // recovery key first and counts as 0. True, with *result, once stored.
    bool AddInt(std::string_view key, int64_t delta, int32_t minValue, int32_t maxValue, int32_t* result);

    // Groups writes into one transaction: none of them is stored unless Commit succeeds. Nested
    // pairs join the outer one. Reads inside see the transaction's own writes. A write that
    // fails inside makes the Commit fail and roll everything back.
    bool Begin();
    // synced: flushed to the disk before it returns (a purchase). False: nothing was stored.
    bool Commit(bool synced = false);
    void Rollback();
    bool InTransaction() const { return depth_ > 0; }
    // Runs `action` once what has been written is committed: at once outside a transaction,
    // else after its Commit succeeds (never, if it rolls back).
    void AfterCommit(std::function<void()> action);

    // Keeps the value stored under key as key + UnreadableSuffix (unless one is kept there
    // already) and reports why on standard error. False when there was nothing to keep or it
    // could not be stored.
    bool KeepUnreadable(std::string_view key, std::string_view why);
    // True when key holds something GetInt cannot read (text, a real, a blob, an integer beyond
    // 32 bits); such a value is kept as above before anything is read in its place.
    bool KeepUnreadableInt(std::string_view key);

    // The last write failure; kind None once a write succeeds again.
    const Failure& LastFailure() const { return failure_; }

    // Tests: called before each write statement runs, with its operation and key.
    using WriteObserver = std::function<void(std::string_view operation, std::string_view key)>;
    void SetWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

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
    bool Exec(const char* sql, std::string* message);
    void RememberKind(int rc);
    // Reports a failed write (always, on standard error) and remembers its kind.
    void LogFailure(std::string_view operation, std::string_view key, std::string_view message);
    void NoteSuccess();
    bool CopyToRecoveryKey(std::string_view key, std::string* message);
    void SetCached(std::string_view key, std::optional<Value> value);
    void Release();
    const Value* Find(std::string_view key) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* keep_ = nullptr;
    std::filesystem::path filePath_;
    std::string fileName_{FileName};
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> cache_;
    // Keys whose stored value no reader takes (a blob, NULL, an integer beyond 32 bits).
    std::unordered_set<std::string, KeyHash, std::equal_to<>> unreadable_;
    // The open transaction's writes (nullopt: deleted), applied to cache_ at its commit.
    std::unordered_map<std::string, std::optional<Value>, KeyHash, std::equal_to<>> pending_;
    std::vector<std::function<void()>> afterCommit_;
    int depth_ = 0;
    bool transactionFailed_ = false;
    Failure failure_;
    FailureKind lastKind_ = FailureKind::None;
    WriteObserver observer_;
};

}  // namespace engine
