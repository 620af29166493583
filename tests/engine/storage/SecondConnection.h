#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace engine::test {

// A second connection to a preference database, as another program would hold it: tests lock
// the file with it ("BEGIN EXCLUSIVE") or change values behind the game's back.
class SecondConnection {
public:
    explicit SecondConnection(const std::filesystem::path& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    ~SecondConnection() { sqlite3_close(db_); }
    SecondConnection(const SecondConnection&) = delete;
    SecondConnection& operator=(const SecondConnection&) = delete;

    bool Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
    // typeof(value) || ':' || quote(value) of a key; empty when absent.
    std::string Stored(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        std::string out;
        sqlite3_prepare_v2(db_, "SELECT typeof(value) || ':' || quote(value) FROM prefs WHERE key = ?1", -1, &statement,
                           nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace engine::test
