#include "server/SqliteAccountStore.h"

namespace starlume::server {

SqliteAccountStore::SqliteAccountStore(const std::filesystem::path& databaseFile, std::uint64_t maxBytes)
    : db_(databaseFile), reader_(databaseFile) {
    db_.LimitSize(maxBytes);
    db_.Exec(R"(
        CREATE TABLE IF NOT EXISTS accounts (
            uid TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE, dotted_email TEXT NOT NULL,
            password_hash TEXT NOT NULL, generation INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS accounts_dotted_email ON accounts (dotted_email);
        CREATE TABLE IF NOT EXISTS refresh_tokens (
            digest TEXT PRIMARY KEY, uid TEXT NOT NULL REFERENCES accounts (uid), created_at INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS reset_codes (
            digest TEXT PRIMARY KEY, uid TEXT NOT NULL REFERENCES accounts (uid), expires_at INTEGER NOT NULL);
    )");
}

bool SqliteAccountStore::Create(const Account& account, std::int64_t now) {
    std::lock_guard lock(mutex_);
    SqliteTransaction transaction(db_);
    auto existing = db_.Prepare("SELECT 1 FROM accounts WHERE email = ?1");
    if (existing.Bind(1, account.email).Step()) return false;
    db_.Prepare("INSERT INTO accounts (uid, email, dotted_email, password_hash, generation, created_at) "
                "VALUES (?1, ?2, ?3, ?4, 0, ?5)")
        .Bind(1, account.uid)
        .Bind(2, account.email)
        .Bind(3, LookupForm(account.email))
        .Bind(4, account.passwordHash)
        .Bind(5, now)
        .Run();
    transaction.Commit();
    return true;
}

std::optional<Account> SqliteAccountStore::FindWhere(const char* column, const std::string& value) {
    std::lock_guard lock(readMutex_);
    // `column` is one of two fixed names chosen by this class, never outside input.
    auto select = reader_.Prepare(std::string("SELECT uid, email, password_hash, generation FROM accounts WHERE ") +
                                  column + " = ?1");
    if (!select.Bind(1, value).Step()) return std::nullopt;
    return Account{select.Text(0), select.Text(1), select.Text(2), select.Int(3)};
}

std::optional<Account> SqliteAccountStore::FindByEmail(const std::string& email) { return FindWhere("email", email); }

std::optional<Account> SqliteAccountStore::FindByUid(const std::string& uid) { return FindWhere("uid", uid); }

bool SqliteAccountStore::IsDottedEmailRegistered(const std::string& dottedEmail) {
    std::lock_guard lock(readMutex_);
    return reader_.Prepare("SELECT 1 FROM accounts WHERE dotted_email = ?1").Bind(1, dottedEmail).Step();
}

std::vector<Account> SqliteAccountStore::All() {
    std::lock_guard lock(readMutex_);
    auto select = reader_.Prepare("SELECT uid, email, generation FROM accounts ORDER BY created_at, email");
    std::vector<Account> accounts;
    while (select.Step()) accounts.push_back({select.Text(0), select.Text(1), {}, select.Int(2)});
    return accounts;
}

void SqliteAccountStore::AddRefreshToken(const std::string& digest, const std::string& uid, std::int64_t now) {
    std::lock_guard lock(mutex_);
    db_.Prepare("INSERT INTO refresh_tokens (digest, uid, created_at) VALUES (?1, ?2, ?3)")
        .Bind(1, digest)
        .Bind(2, uid)
        .Bind(3, now)
        .Run();
}

std::optional<std::string> SqliteAccountStore::RefreshTokenOwner(const std::string& digest) {
    std::lock_guard lock(readMutex_);
    auto select = reader_.Prepare("SELECT uid FROM refresh_tokens WHERE digest = ?1");
    if (!select.Bind(1, digest).Step()) return std::nullopt;
    return select.Text(0);
}

void SqliteAccountStore::AddResetCode(const std::string& digest, const std::string& uid, std::int64_t expiresAt) {
    std::lock_guard lock(mutex_);
    db_.Prepare("INSERT INTO reset_codes (digest, uid, expires_at) VALUES (?1, ?2, ?3)")
        .Bind(1, digest)
        .Bind(2, uid)
        .Bind(3, expiresAt)
        .Run();
}

std::optional<std::string> SqliteAccountStore::TakeResetCode(const std::string& digest, std::int64_t now) {
    std::lock_guard lock(mutex_);
    SqliteTransaction transaction(db_);
    std::optional<std::string> owner;
    {
        auto select = db_.Prepare("SELECT uid, expires_at FROM reset_codes WHERE digest = ?1");
        if (select.Bind(1, digest).Step() && now < select.Int(1)) owner = select.Text(0);
    }
    db_.Prepare("DELETE FROM reset_codes WHERE digest = ?1 OR expires_at <= ?2").Bind(1, digest).Bind(2, now).Run();
    transaction.Commit();
    return owner;
}

void SqliteAccountStore::ChangePassword(const std::string& uid, const std::string& passwordHash) {
    std::lock_guard lock(mutex_);
    SqliteTransaction transaction(db_);
    db_.Prepare("UPDATE accounts SET password_hash = ?2, generation = generation + 1 WHERE uid = ?1")
        .Bind(1, uid)
        .Bind(2, passwordHash)
        .Run();
    db_.Prepare("DELETE FROM refresh_tokens WHERE uid = ?1").Bind(1, uid).Run();
    db_.Prepare("DELETE FROM reset_codes WHERE uid = ?1").Bind(1, uid).Run();
    transaction.Commit();
}

} // namespace starlume::server
