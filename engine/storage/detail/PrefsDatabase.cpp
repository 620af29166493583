#include "engine/storage/detail/PrefsDatabase.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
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

    const fs::path file = dataDir / FileName;
    std::string reason;
    OpenOutcome outcome = OpenFile(file, &reason);
    if (outcome == OpenOutcome::Corrupt) {
        fs::path aside;
        if (!MoveAside(file, &aside, error)) return false;
        Log::Error("Prefs: " + Quoted(file) + " is corrupt (" + reason + "); moved it to " + Quoted(aside) +
                   " and started a fresh database");
        outcome = OpenFile(file, &reason);
    }
    if (outcome != OpenOutcome::Opened) {
        *error = "cannot open preferences database " + Quoted(file) + ": " + reason;
        return false;
    }
    filePath_ = file;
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
    return rc;
}

int PrefsDatabase::LoadCache() {
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &all, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(all)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        std::string key(keyText != nullptr ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
        rc = SQLITE_OK;
        // Only values this class writes are taken; anything else in the table reads as missing.
        switch (sqlite3_column_type(all, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 value = sqlite3_column_int64(all, 1);
                if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
                    cache_.insert_or_assign(std::move(key), static_cast<int32_t>(value));
                }
                break;
            }
            case SQLITE_FLOAT: {
                const double value = sqlite3_column_double(all, 1);
                if (!std::isfinite(value) || std::fabs(value) <= FLT_MAX) {
                    cache_.insert_or_assign(std::move(key), static_cast<float>(value));
                }
                break;
            }
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
                cache_.insert_or_assign(
                    std::move(key),
                    std::string(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 1))));
                break;
            }
            default:
                break;
        }
    }
    sqlite3_finalize(all);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void PrefsDatabase::Close() { Release(); }

void PrefsDatabase::Release() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    upsert_ = delete_ = deleteAll_ = nullptr;
    // A clean close checkpoints the log into the database file and removes it.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    filePath_.clear();
    cache_.clear();
}

const PrefsDatabase::Value* PrefsDatabase::Find(std::string_view key) const {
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
    // FULL makes this one commit sync the log (and everything committed before it).
    sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    const bool stored = Write("SetIntSynced", key, value);
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    return stored;
}

bool PrefsDatabase::Write(std::string_view operation, std::string_view key, Value value) {
    if (db_ == nullptr) {
        LogFailure(operation, key, "ignored: the preference store is not open");
        return false;
    }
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
        return false;
    }

    // The cache changes only once the value is committed, so it never shows an unsaved value.
    const auto found = cache_.find(key);
    if (found != cache_.end()) {
        found->second = std::move(value);
    } else {
        cache_.emplace(std::string(key), std::move(value));
    }
    return true;
}

bool PrefsDatabase::DeleteKey(std::string_view key) {
    if (db_ == nullptr) {
        LogFailure("DeleteKey", key, "ignored: the preference store is not open");
        return false;
    }
    sqlite3_bind_text64(delete_, 1, TextData(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    std::string message;
    if (!Step(delete_, &message)) {
        LogFailure("DeleteKey", key, message);
        return false;
    }
    const auto found = cache_.find(key);
    if (found != cache_.end()) cache_.erase(found);
    return true;
}

bool PrefsDatabase::DeleteAll() {
    if (db_ == nullptr) {
        Log::Error("Prefs: DeleteAll() ignored: the preference store is not open");
        return false;
    }
    std::string message;
    if (!Step(deleteAll_, &message)) {
        Log::Error("Prefs: DeleteAll() failed on " + Quoted(filePath_) + ": " + message);
        return false;
    }
    cache_.clear();
    return true;
}

bool PrefsDatabase::Step(sqlite3_stmt* statement, std::string* message) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) *message = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    // The bound key and text point into the caller's memory; drop them now.
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

void PrefsDatabase::LogFailure(std::string_view operation, std::string_view key, std::string_view message) const {
    std::string line = "Prefs: " + std::string(operation) + "(\"" + std::string(key) + "\") ";
    if (db_ != nullptr) line += "failed on " + Quoted(filePath_) + ": ";
    line += message;
    Log::Error(line);
}

}  // namespace engine
