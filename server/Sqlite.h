#pragma once
// A thin RAII layer over the SQLite C interface: connections opened in WAL mode with full sync and
// a busy timeout, and prepared statements that only ever take values through parameters. A full
// disk (or a store at its size limit) is an error of its own kind, StorageFull.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "server/StorageErrors.h"

struct sqlite3;
struct sqlite3_stmt;

namespace starlume::server {

class SqliteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, std::int64_t value);
    // Steps once; true while a row is available.
    bool Step();
    // Steps to completion, for statements that return no rows.
    void Run();
    void Reset();

    std::string Text(int column) const;
    std::int64_t Int(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteConnection {
public:
    explicit SqliteConnection(const std::filesystem::path& file);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void Exec(std::string_view sql);
    SqliteStatement Prepare(std::string_view sql);
    sqlite3* Handle() const { return db_; }

    // Writes that would grow the database past `maxBytes` fail with StorageFull (0: no limit).
    void LimitSize(std::uint64_t maxBytes);
    // Checks every page of the database; the first problem found, or nothing when it is sound.
    std::optional<std::string> IntegrityProblem();
    // Whether the database holds a table of that name.
    bool HasTable(const std::string& name);

private:
    sqlite3* db_ = nullptr;
};

// Gives the write-ahead log of `databaseFile` (a database already in WAL mode) room for `bytes`
// before it is needed. A commit that
// only overwrites log blocks that already exist needs a cheaper sync than one that grows the
// file; SQLite reuses the log from its start after each checkpoint and reads only the frames its
// header vouches for, so the zeros beyond them are never taken for data.
void ReserveLogSpace(const std::filesystem::path& databaseFile, std::uint64_t bytes);

// Begins an immediate transaction; rolls back unless Commit() is called.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteConnection& db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    void Commit();

private:
    SqliteConnection& db_;
    bool done_ = false;
};

} // namespace starlume::server
