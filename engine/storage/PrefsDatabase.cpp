#include "engine/storage/PrefsDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr const char* kReadOnly =
    "the file is not writable, or SQLite can only read it (its header asks for a newer SQLite to write it)";

bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// What a failed write is told as: SQLite says "disk I/O error" for a full disk and "attempt to
// write a readonly database" for a read-only file system alike; the errno tells them apart.
PrefsDatabase::FailureKind KindOf(int rc, int systemErrno) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return PrefsDatabase::FailureKind::Locked;
    if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT) return PrefsDatabase::FailureKind::DiskFull;
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || systemErrno == EROFS || systemErrno == EACCES)
        return PrefsDatabase::FailureKind::ReadOnly;
    return PrefsDatabase::FailureKind::Other;
}

std::string Explained(PrefsDatabase::FailureKind kind, std::string_view sqliteMessage) {
    switch (kind) {
        case PrefsDatabase::FailureKind::Locked:
            return "the database is locked by another program (" + std::string(sqliteMessage) + ")";
        case PrefsDatabase::FailureKind::DiskFull: return "the disk is full";
        case PrefsDatabase::FailureKind::ReadOnly:
            return "the file or its file system is read-only (" + std::string(sqliteMessage) + ")";
        case PrefsDatabase::FailureKind::None:
        case PrefsDatabase::FailureKind::Other: break;
    }
    return std::string(sqliteMessage);
}

// Names of the tables in the file that are not ours (empty when there are none).
int ForeignTables(sqlite3* db, std::string* names);

// sqlite3_bind_text64 treats a null pointer as SQL NULL; an empty view may carry one.
const char* TextData(std::string_view text) { return text.data() != nullptr ? text.data() : ""; }

// Runs a statement and gives the first column of its first row (empty when there is none).
int QueryText(sqlite3* db, const char* sql, std::string* out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        out->clear();
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            if (text != nullptr) out->assign(reinterpret_cast<const char*>(text));
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

// Why a "prefs" object already in the file is not our table (empty when there is none, or when
// it is ours: a key column that is the primary key, and a value column).
int CheckPrefsTable(sqlite3* db, std::string* problem) {
    problem->clear();
    std::string type;
    // SQLite matches table names in any case: a "Prefs" is what "prefs" names. Triggers have
    // names of their own.
    int rc = QueryText(db, "SELECT type FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE AND type != 'trigger'",
                       &type);
    if (rc != SQLITE_OK || type.empty()) return rc;
    if (type != "table") {
        *problem = "its 'prefs' is a " + type + ", not a table of preferences";
        return SQLITE_OK;
    }
    std::string columns;
    rc = QueryText(db, "SELECT group_concat(name || ':' || pk, ',') FROM pragma_table_info('prefs')", &columns);
    if (rc == SQLITE_OK && columns != "key:1,value:0")
        *problem = "its 'prefs' table is not ours (columns " + columns + ")";
    return rc;
}

int ForeignTables(sqlite3* db, std::string* names) {
    return QueryText(db,
                     "SELECT group_concat(name, ', ') FROM sqlite_master WHERE type = 'table' AND "
                     "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name != 'prefs' COLLATE NOCASE",
                     names);
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames a corrupt database and its -wal/-shm side files to "<file>.corrupt-<UTC time>" plus the
// same suffixes, so SQLite can still open the copy together with its log. The side files move
// first: a fresh database must never pick up the log of the old one.
bool MoveAside(const fs::path& file, fs::path* aside, std::string* error) {
    static constexpr const char* kSideSuffixes[] = {"-wal", "-shm"};
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::string target = base;
    for (int n = 1; Exists(target) || Exists(target + "-wal") || Exists(target + "-shm"); ++n) {
        target = base + "-" + std::to_string(n);
    }
    for (const char* suffix : kSideSuffixes) {
        const fs::path from = file.string() + suffix;
        if (!Exists(from)) continue;
        const fs::path to = target + suffix;
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec) {
            *error = "cannot move corrupt " + Quoted(from) + " aside to " + Quoted(to) + ": " + ec.message();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        *error = "cannot move corrupt preferences database " + Quoted(file) + " aside to " + Quoted(target) + ": " +
                 ec.message();
        return false;
    }
    *aside = target;
    return true;
}



// An empty file where the database should be: what a kill during its creation, or a full disk,
// leaves. SQLite would take it as a new database silently; it is replaced with a note instead.
// Not when a log beside it holds commits: those are the database.
bool IsEmptyLeftover(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) != 0 || ec) return false;
    const fs::path log = file.string() + "-wal";
    return !fs::exists(log, ec) || fs::file_size(log, ec) == 0;
}

// The folder and file readable by the player's account only: the saved data holds receipts and
// the device id.
// The folder and file readable by the player's account only: the saved data holds receipts and
// the device id. Best effort: a folder of someone else's cannot be changed, and its own
// permissions then decide whether the database opens.
void MakePrivate(const fs::path& dataDir, const fs::path& file) {
    std::error_code ec;
    fs::permissions(dataDir, fs::perms::owner_all, fs::perm_options::replace, ec);
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;  // SQLite's own open reports why
    ::fchmod(fd, 0600);
    ::close(fd);
}

}  // namespace

PrefsDatabase::~PrefsDatabase() { Close(); }

bool PrefsDatabase::Open(const fs::path& dataDir, std::string* error) {
    Close();
    std::string scratch;
    if (error == nullptr) error = &scratch;
    error->clear();
    if (dataDir.empty()) {
        *error = "cannot open preferences database: no data folder given";
        return false;
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        *error = "cannot create data folder " + Quoted(dataDir) + ": " + ec.message();
        return false;
    }

    const fs::path file = dataDir / fileName_;
    if (IsEmptyLeftover(file)) {
        fs::remove(file, ec);
        fs::remove(file.string() + "-wal", ec);
        fs::remove(file.string() + "-shm", ec);
        Log::Alert("Prefs: " + Quoted(file) + " was an empty file (0 bytes, left by an interrupted start); replaced it "
                   "with a fresh database");
    }
    MakePrivate(dataDir, file);
    std::string reason;
    OpenOutcome outcome = OpenFile(file, &reason);
    if (outcome == OpenOutcome::Corrupt) {
        fs::path aside;
        if (!MoveAside(file, &aside, error)) return false;
        Log::Alert("Prefs: " + Quoted(file) + " is corrupt (" + reason + "); moved it to " + Quoted(aside) +
                   " and started a fresh database");
        MakePrivate(dataDir, file);
        outcome = OpenFile(file, &reason);
    }
    if (outcome != OpenOutcome::Opened) {
        *error = "cannot open preferences database " + Quoted(file) + ": " + reason;
        return false;
    }
    filePath_ = file;
    // A new store starts with no failure to tell (the count of spells goes on).
    failure_.kind = FailureKind::None;
    failure_.reason.clear();
    return true;
}

PrefsDatabase::OpenOutcome PrefsDatabase::OpenFile(const fs::path& file, std::string* reason) {
    // Copies SQLite's message before Release() closes the connection that owns it.
    auto fail = [&](int rc, std::string message) {
        *reason = std::move(message);
        Release();
        return IsCorruption(rc) ? OpenOutcome::Corrupt : OpenOutcome::Failed;
    };

    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db_, 1);
    // Until the file has passed its check, closing must not checkpoint a log into it: a corrupt
    // file is kept exactly as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, 1000);
    // SQLite quietly falls back to read-only when the file is not writable; every set would fail.
    if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, kReadOnly);

    std::string text;
    rc = QueryText(db_, "PRAGMA quick_check", &text);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    if (text != "ok") return fail(SQLITE_CORRUPT, "quick_check: " + text);
    // Only now has SQLite read the header: one that asks for a newer SQLite to write the file
    // leaves it read-only, and every set would fail. Refused like an unwritable file, untouched.
    if (sqlite3_db_readonly(db_, "main") == 1)
        return fail(SQLITE_READONLY, kReadOnly);
    // Another program's file is refused before anything in it changes (journal mode, tables).
    std::string problem;
    rc = CheckPrefsTable(db_, &problem);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    if (!problem.empty()) return fail(SQLITE_CANTOPEN, problem);
    // Tables we never make are another program's database, even beside a "prefs" of our shape.
    // A file with no tables at all is ours, cut short while it was being created: finished below.
    rc = ForeignTables(db_, &problem);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    if (!problem.empty()) return fail(SQLITE_CANTOPEN, "it is another program's database (tables " + problem + ")");

    rc = QueryText(db_, "PRAGMA journal_mode=WAL", &text);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    if (text != "wal")
        return fail(SQLITE_CANTOPEN, "cannot switch to write-ahead logging (journal mode stays " + text + ")");
    // synchronous=NORMAL: in WAL mode a commit is written to the log before the set returns, so it
    // survives the process crashing or being killed (the kernel holds the written pages). Only a
    // power cut or an OS crash can roll back the last few commits, and it never corrupts the file.
    // FULL would add an fsync to every set, a stall of milliseconds on the main thread for each
    // reward or purchase, to cover that rarer case.
    rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    // No declared type on value: SQLite keeps each value's own type (INTEGER, REAL or TEXT), which
    // is what tells GetInt from GetFloat from GetString.
    rc = sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));

    rc = PrepareStatements();
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
    rc = LoadCache();
    if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));

    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenOutcome::Opened;
}

int PrefsDatabase::PrepareStatements() {
    int rc =
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &upsert_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &deleteAll_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &select_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "INSERT OR IGNORE INTO prefs (key, value) SELECT ?2, value FROM prefs WHERE key = ?1",
                                -1, &keep_, nullptr);
    return rc;
}

int PrefsDatabase::LoadCache() {
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &all, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(all)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        std::string key(keyText != nullptr ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
        rc = SQLITE_OK;
        // Only values this class writes are taken; anything else in the table reads as missing,
        // and is kept under its recovery key before a write replaces it.
        bool taken = false;
        switch (sqlite3_column_type(all, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 value = sqlite3_column_int64(all, 1);
                if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
                    cache_.insert_or_assign(key, static_cast<int32_t>(value));
                    taken = true;
                }
                break;
            }
            case SQLITE_FLOAT: {
                const double value = sqlite3_column_double(all, 1);
                if (!std::isfinite(value) || std::fabs(value) <= FLT_MAX) {
                    cache_.insert_or_assign(key, static_cast<float>(value));
                    taken = true;
                }
                break;
            }
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
                cache_.insert_or_assign(
                    key, std::string(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 1))));
                taken = true;
                break;
            }
            default:
                break;
        }
        if (!taken) unreadable_.insert(std::move(key));
    }
    sqlite3_finalize(all);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void PrefsDatabase::Close() { Release(); }

void PrefsDatabase::Release() {
    if (depth_ > 0 && db_ != nullptr) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    for (sqlite3_stmt* statement : {upsert_, delete_, deleteAll_, select_, keep_}) sqlite3_finalize(statement);
    upsert_ = delete_ = deleteAll_ = select_ = keep_ = nullptr;
    // A clean close checkpoints the log into the database file and removes it.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    filePath_.clear();
    cache_.clear();
    unreadable_.clear();
    pending_.clear();
    afterCommit_.clear();
    depth_ = 0;
    transactionFailed_ = false;
}

const PrefsDatabase::Value* PrefsDatabase::Find(std::string_view key) const {
    if (depth_ > 0) {
        const auto written = pending_.find(key);
        if (written != pending_.end()) return written->second ? &*written->second : nullptr;
    }
    const auto found = cache_.find(key);
    return found != cache_.end() ? &found->second : nullptr;
}

int32_t PrefsDatabase::GetInt(std::string_view key, int32_t defaultValue) const {
    const Value* value = Find(key);
    const auto* number = value != nullptr ? std::get_if<int32_t>(value) : nullptr;
    return number != nullptr ? *number : defaultValue;
}

float PrefsDatabase::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Find(key);
    const auto* number = value != nullptr ? std::get_if<float>(value) : nullptr;
    return number != nullptr ? *number : defaultValue;
}

std::string PrefsDatabase::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key);
    const auto* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return text != nullptr ? *text : std::string(defaultValue);
}

bool PrefsDatabase::HasKey(std::string_view key) const { return Find(key) != nullptr; }

bool PrefsDatabase::SetInt(std::string_view key, int32_t value) { return Write("SetInt", key, value); }

bool PrefsDatabase::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL, so the value would not come back after a restart.
    if (std::isnan(value)) {
        Log::Error("Prefs: SetFloat(\"" + std::string(key) + "\") refused: the value is NaN");
        return false;
    }
    return Write("SetFloat", key, value);
}

bool PrefsDatabase::SetString(std::string_view key, std::string_view value) {
    return Write("SetString", key, std::string(value));
}

bool PrefsDatabase::SetIntSynced(std::string_view key, int32_t value) {
    if (db_ == nullptr) return Write("SetIntSynced", key, value);
    if (!Begin()) return false;
    if (!Write("SetIntSynced", key, value)) {
        Rollback();
        return false;
    }
    return Commit(true);
}

void PrefsDatabase::SetCached(std::string_view key, std::optional<Value> value) {
    if (depth_ > 0) {
        const auto found = pending_.find(key);
        if (found != pending_.end()) found->second = std::move(value);
        else pending_.emplace(std::string(key), std::move(value));
        return;
    }
    const auto found = cache_.find(key);
    if (!value) {
        if (found != cache_.end()) cache_.erase(found);
    } else if (found != cache_.end()) {
        found->second = std::move(*value);
    } else {
        cache_.emplace(std::string(key), std::move(*value));
    }
    const auto odd = unreadable_.find(key);
    if (odd != unreadable_.end()) unreadable_.erase(odd);
}

bool PrefsDatabase::CopyToRecoveryKey(std::string_view key, std::string* message) {
    const std::string recovery = std::string(key) + std::string(UnreadableSuffix);
    if (observer_) observer_("Keep", key);
    sqlite3_bind_text64(keep_, 1, TextData(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_text64(keep_, 2, recovery.data(), recovery.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (!Step(keep_, message)) return false;
    // What the copy holds is read back as the reader would; a blob stays a blob in the file.
    if (!HasKey(recovery)) {
        const Value* old = Find(key);
        if (old != nullptr) SetCached(recovery, *old);
    }
    return true;
}

bool PrefsDatabase::KeepUnreadable(std::string_view key, std::string_view why) {
    if (db_ == nullptr) return false;
    if (Find(key) == nullptr && unreadable_.find(key) == unreadable_.end()) return false;
    std::string message;
    if (!CopyToRecoveryKey(key, &message)) {
        LogFailure("KeepUnreadable", key, message);
        return false;
    }
    Log::Alert("Prefs: the stored \"" + std::string(key) + "\" does not read (" + std::string(why) +
               "); its value is kept as \"" + std::string(key) + std::string(UnreadableSuffix) + "\"");
    return true;
}

bool PrefsDatabase::KeepUnreadableInt(std::string_view key) {
    const Value* value = Find(key);
    const bool odd = unreadable_.find(key) != unreadable_.end();
    if (!odd && (value == nullptr || std::holds_alternative<int32_t>(*value))) return false;
    KeepUnreadable(key, odd ? "not a whole number of 32 bits" : "not a whole number");
    return true;
}

bool PrefsDatabase::Write(std::string_view operation, std::string_view key, Value value) {
    if (db_ == nullptr) {
        LogFailure(operation, key, "ignored: the preference store is not open");
        return false;
    }
    if (unreadable_.find(key) != unreadable_.end()) {
        // A value no reader took is kept under its recovery key in the same commit as the new
        // one. (A value of another type is the caller's to judge: see KeepUnreadableInt.)
        if (depth_ == 0) {
            if (!Begin()) return false;
            if (!Write(operation, key, std::move(value))) {
                Rollback();
                return false;
            }
            return Commit();
        }
        if (!KeepUnreadable(key, "its stored value is of a kind no reader takes")) {
            transactionFailed_ = true;
            return false;
        }
    }
    if (observer_) observer_(operation, key);
    sqlite3_bind_text64(upsert_, 1, TextData(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const auto* number = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 2, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        sqlite3_bind_double(upsert_, 2, *real);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text64(upsert_, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    std::string message;
    if (!Step(upsert_, &message)) {
        LogFailure(operation, key, message);
        if (depth_ > 0) transactionFailed_ = true;
        return false;
    }
    // The cache changes only once the value is committed, so it never shows an unsaved value
    // (inside a transaction: at its commit).
    SetCached(key, std::move(value));
    if (depth_ == 0) NoteSuccess();
    return true;
}

bool PrefsDatabase::AddInt(std::string_view key, int64_t delta, int32_t minValue, int32_t maxValue, int32_t* result) {
    if (db_ == nullptr) {
        LogFailure("AddInt", key, "ignored: the preference store is not open");
        return false;
    }
    if (!Begin()) return false;
    // BEGIN IMMEDIATE holds the write lock from here: nobody changes the value between this read
    // and the write below.
    sqlite3_bind_text64(select_, 1, TextData(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    int rc = sqlite3_step(select_);
    int64_t stored = 0;
    bool readable = true;
    bool present = false;
    if (rc == SQLITE_ROW) {
        present = true;
        const int type = sqlite3_column_type(select_, 0);
        stored = type == SQLITE_INTEGER ? sqlite3_column_int64(select_, 0) : 0;
        readable = type == SQLITE_INTEGER && stored >= std::numeric_limits<int32_t>::min() &&
                   stored <= std::numeric_limits<int32_t>::max();
    }
    const bool readOk = rc == SQLITE_ROW || rc == SQLITE_DONE;
    std::string message = readOk ? "" : sqlite3_errmsg(db_);
    if (!readOk) RememberKind(rc);
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    if (!readOk) {
        LogFailure("AddInt", key, message);
        Rollback();
        return false;
    }
    if (present && !readable) {
        // Another connection's value, or one this one never took: counted as 0 once it is kept.
        if (unreadable_.find(key) == unreadable_.end() && Find(key) == nullptr) unreadable_.insert(std::string(key));
        if (!KeepUnreadable(key, "not a whole number of 32 bits")) {
            Rollback();
            return false;
        }
        stored = 0;
        unreadable_.erase(std::string(key));
    }
    const int32_t value = static_cast<int32_t>(std::clamp<int64_t>(stored + delta, minValue, maxValue));
    // The value in the file wins over the one in memory, whatever its type there.
    SetCached(key, value);
    if (!Write("AddInt", key, value)) {
        Rollback();
        return false;
    }
    if (!Commit()) return false;
    if (result != nullptr) *result = value;
    return true;
}

bool PrefsDatabase::Begin() {
    if (db_ == nullptr) {
        LogFailure("Begin", "", "ignored: the preference store is not open");
        return false;
    }
    if (depth_++ > 0) return true;
    transactionFailed_ = false;
    std::string message;
    if (!Exec("BEGIN IMMEDIATE", &message)) {
        depth_ = 0;
        LogFailure("Begin", "", message);
        return false;
    }
    return true;
}

bool PrefsDatabase::Commit(bool synced) {
    if (depth_ == 0) return false;
    if (--depth_ > 0) return !transactionFailed_;
    if (transactionFailed_) {
        depth_ = 1;
        Rollback();
        return false;
    }
    if (synced) sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (observer_) observer_("Commit", "");
    std::string message;
    const bool committed = Exec("COMMIT", &message);
    if (synced) sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (!committed) {
        LogFailure("Commit", "", message);
        depth_ = 1;
        Rollback();
        return false;
    }
    std::unordered_map<std::string, std::optional<Value>, KeyHash, std::equal_to<>> written;
    written.swap(pending_);
    for (auto& [key, value] : written) SetCached(key, std::move(value));
    NoteSuccess();
    std::vector<std::function<void()>> actions;
    actions.swap(afterCommit_);
    for (const auto& action : actions) action();
    return true;
}

void PrefsDatabase::Rollback() {
    if (depth_ == 0) return;
    if (--depth_ > 0) {
        transactionFailed_ = true;
        return;
    }
    if (db_ != nullptr) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    pending_.clear();
    afterCommit_.clear();
    transactionFailed_ = false;
}

void PrefsDatabase::AfterCommit(std::function<void()> action) {
    if (!action) return;
    if (depth_ > 0) afterCommit_.push_back(std::move(action));
    else action();
}

bool PrefsDatabase::DeleteKey(std::string_view key) {
    if (db_ == nullptr) {
        LogFailure("DeleteKey", key, "ignored: the preference store is not open");
        return false;
    }
    if (observer_) observer_("DeleteKey", key);
    sqlite3_bind_text64(delete_, 1, TextData(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    std::string message;
    if (!Step(delete_, &message)) {
        LogFailure("DeleteKey", key, message);
        if (depth_ > 0) transactionFailed_ = true;
        return false;
    }
    SetCached(key, std::nullopt);
    if (depth_ == 0) NoteSuccess();
    return true;
}

bool PrefsDatabase::DeleteAll() {
    if (db_ == nullptr || depth_ > 0) {
        Log::Error(db_ == nullptr ? "Prefs: DeleteAll() ignored: the preference store is not open"
                                  : "Prefs: DeleteAll() ignored inside a transaction");
        return false;
    }
    std::string message;
    if (!Step(deleteAll_, &message)) {
        LogFailure("DeleteAll", "", message);
        return false;
    }
    cache_.clear();
    unreadable_.clear();
    NoteSuccess();
    return true;
}

void PrefsDatabase::RememberKind(int rc) { lastKind_ = KindOf(rc, sqlite3_system_errno(db_)); }

bool PrefsDatabase::Step(sqlite3_stmt* statement, std::string* message) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        RememberKind(rc);
        *message = Explained(lastKind_, sqlite3_errmsg(db_));
    }
    sqlite3_reset(statement);
    // The bound key and text point into the caller's memory; drop them now.
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

bool PrefsDatabase::Exec(const char* sql, std::string* message) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    RememberKind(rc);
    *message = Explained(lastKind_, sqlite3_errmsg(db_));
    return false;
}

void PrefsDatabase::NoteSuccess() { failure_.kind = FailureKind::None; }

void PrefsDatabase::LogFailure(std::string_view operation, std::string_view key, std::string_view message) {
    std::string line = "Prefs: " + std::string(operation) + "(\"" + std::string(key) + "\") ";
    if (db_ == nullptr) {
        // A write to a closed store is the code's mistake, not a save the disk refused.
        Log::Error(line + std::string(message));
        return;
    }
    line += "failed on " + Quoted(filePath_) + ": ";
    line += message;
    // Whatever the log switch says: the player's progress did not reach the disk.
    Log::Alert(line);
    if (failure_.kind == FailureKind::None) ++failure_.spell;
    failure_.kind = lastKind_ == FailureKind::None ? FailureKind::Other : lastKind_;
    failure_.reason = std::string(message);
}

}  // namespace engine
