#include "server/PgSchema.h"

#include <spdlog/spdlog.h>

#include <array>
#include <stdexcept>
#include <string>

namespace starlume::server {
namespace {

// Any number, the same for every server: the lock under which migrations take turns.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7106301526)";

// Migration N brings the tables from version N - 1 to N. Paths sort byte by byte (collation
// "C"), so that every subtree is one contiguous range of keys.
constexpr std::array<const char*, kPgSchemaVersion> kMigrations{R"(
    CREATE TABLE tree (path TEXT COLLATE "C" PRIMARY KEY, value TEXT NOT NULL);
    CREATE TABLE change_sequence (last BIGINT NOT NULL);
    INSERT INTO change_sequence VALUES (0);
    CREATE TABLE change_log (seq BIGINT PRIMARY KEY, body TEXT NOT NULL);
    CREATE TABLE accounts (
        uid TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE, dotted_email TEXT NOT NULL,
        password_hash TEXT NOT NULL, generation BIGINT NOT NULL DEFAULT 0, created_at BIGINT NOT NULL);
    CREATE INDEX accounts_dotted_email ON accounts (dotted_email);
    CREATE TABLE refresh_tokens (
        digest TEXT PRIMARY KEY, uid TEXT NOT NULL REFERENCES accounts (uid), created_at BIGINT NOT NULL);
    CREATE TABLE reset_codes (
        digest TEXT PRIMARY KEY, uid TEXT NOT NULL REFERENCES accounts (uid), expires_at BIGINT NOT NULL);
    CREATE TABLE deployment_secrets (name TEXT PRIMARY KEY, value TEXT NOT NULL);
    CREATE TABLE deployment_settings (name TEXT PRIMARY KEY, value TEXT NOT NULL);
)"};

} // namespace

int PgSchemaVersionOf(PgConnection& connection) {
    auto exists = connection.Exec("SELECT to_regclass('schema_version') IS NOT NULL");
    if (exists.Text(0, 0) != "t") return 0;
    auto version = connection.Exec("SELECT version FROM schema_version");
    return version.Rows() == 0 ? 0 : static_cast<int>(version.Int(0, 0));
}

void MigratePgSchema(PgConnection& connection) {
    connection.ExecScript("BEGIN");
    try {
        connection.ExecScript(kMigrationLock);
        connection.ExecScript("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        int version = PgSchemaVersionOf(connection);
        if (version > kPgSchemaVersion)
            throw std::runtime_error("the database holds a store of schema version " + std::to_string(version) +
                                     ", newer than this server's " + std::to_string(kPgSchemaVersion) +
                                     "; run a newer starlume-server");
        if (version == 0) connection.ExecScript("INSERT INTO schema_version VALUES (0)");
        for (int next = version + 1; next <= kPgSchemaVersion; ++next) {
            connection.ExecScript(kMigrations[static_cast<std::size_t>(next - 1)]);
            connection.Exec("UPDATE schema_version SET version = $1", {std::to_string(next)});
        }
        connection.ExecScript("COMMIT");
        if (version < kPgSchemaVersion)
            spdlog::info("the shared store is now at schema version {} (was {})", kPgSchemaVersion, version);
    } catch (...) {
        try {
            connection.ExecScript("ROLLBACK");
        } catch (const std::exception&) {
            // The connection is gone; so is the transaction.
        }
        throw;
    }
}

} // namespace starlume::server
