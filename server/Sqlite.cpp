#include "server/Sqlite.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace starlume::server {
namespace {

constexpr int kBusyTimeoutMs = 10000;

[[noreturn]] void Throw(int code, std::string message) {
    if ((code & 0xFF) == SQLITE_FULL) throw StorageFull(std::move(message));
    throw SqliteError(std::move(message));
}

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    Throw(db ? sqlite3_errcode(db) : SQLITE_NOMEM,
          std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
        Fail(db_, "prepare");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        Fail(db_, "bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) Fail(db_, "bind");
    return *this;
}

bool SqliteStatement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db_, "step");
}

void SqliteStatement::Run() {
    while (Step()) {}
}

void SqliteStatement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::string SqliteStatement::Text(int column) const {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

std::int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw SqliteError("open " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    try {
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        Exec("PRAGMA foreign_keys=ON");
    } catch (const SqliteError&) {
        // A file that is no database fails here; the half-made connection must not leak.
        sqlite3_close(db_);
        throw;
    }
}

SqliteConnection::~SqliteConnection() { sqlite3_close(db_); }

void SqliteConnection::Exec(std::string_view sql) {
    std::string copy(sql);
    char* error = nullptr;
    if (int code = sqlite3_exec(db_, copy.c_str(), nullptr, nullptr, &error); code != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errstr(code);
        sqlite3_free(error);
        Throw(code, "exec: " + message);
    }
}

void SqliteConnection::LimitSize(std::uint64_t maxBytes) {
    if (maxBytes == 0) return;
    auto pageSize = Prepare("PRAGMA page_size");
    std::int64_t bytesPerPage = pageSize.Step() ? pageSize.Int(0) : 4096;
    auto pages = static_cast<std::int64_t>(maxBytes) / std::max<std::int64_t>(bytesPerPage, 512);
    Exec("PRAGMA max_page_count = " + std::to_string(std::max<std::int64_t>(pages, 1)));
}

std::optional<std::string> SqliteConnection::IntegrityProblem() {
    auto check = Prepare("PRAGMA quick_check(1)");
    if (!check.Step()) return "the integrity check gave no answer";
    std::string verdict = check.Text(0);
    if (verdict == "ok") return std::nullopt;
    return verdict;
}

bool SqliteConnection::HasTable(const std::string& name) {
    return Prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1").Bind(1, name).Step();
}

SqliteStatement SqliteConnection::Prepare(std::string_view sql) { return SqliteStatement(db_, sql); }

void ReserveLogSpace(const std::filesystem::path& databaseFile, std::uint64_t bytes) {
    auto log = databaseFile;
    log += "-wal";
    int fd = ::open(log.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return; // not a database in WAL mode (yet)
    struct stat info {};
    if (::fstat(fd, &info) == 0 && static_cast<std::uint64_t>(info.st_size) < bytes) {
        // Zeros written, not merely allocated: a block the file system has only promised would
        // still make the first commit that reaches it sync the file's metadata.
        const std::string zeros(1024 * 1024, '\0');
        auto at = static_cast<std::uint64_t>(info.st_size);
        while (at < bytes) {
            auto length = static_cast<std::size_t>(std::min<std::uint64_t>(zeros.size(), bytes - at));
            ssize_t written = ::pwrite(fd, zeros.data(), length, static_cast<off_t>(at));
            if (written <= 0) break;
            at += static_cast<std::uint64_t>(written);
        }
        ::fdatasync(fd);
    }
    ::close(fd);
}

SqliteTransaction::SqliteTransaction(SqliteConnection& db) : db_(db) { db_.Exec("BEGIN IMMEDIATE"); }

SqliteTransaction::~SqliteTransaction() {
    if (!done_) {
        try {
            db_.Exec("ROLLBACK");
        } catch (const SqliteError&) {
            // The transaction is already gone (for example after a failed COMMIT).
        }
    }
}

void SqliteTransaction::Commit() {
    db_.Exec("COMMIT");
    done_ = true;
}

} // namespace starlume::server
