#include "server/PgAccountStore.h"

#include "server/PgSchema.h"

namespace starlume::server {
namespace {

// Runs `body` inside one transaction on `connection`; rolled back when it throws.
template <typename Body> auto InTransaction(PgConnection& connection, Body body) {
    connection.ExecScript("BEGIN");
    try {
        auto result = body();
        connection.ExecScript("COMMIT");
        return result;
    } catch (...) {
        try {
            connection.ExecScript("ROLLBACK");
        } catch (const std::exception&) {
            // The connection is gone, and the transaction with it.
        }
        throw;
    }
}

} // namespace

bool PgAccountStore::Create(const Account& account, std::int64_t now) {
    auto lease = pool_.Take();
    auto inserted =
        lease->Exec("INSERT INTO accounts (uid, email, dotted_email, password_hash, generation, created_at) "
                    "VALUES ($1, $2, $3, $4, 0, $5) ON CONFLICT (email) DO NOTHING",
                    {account.uid, account.email, LookupForm(account.email), account.passwordHash, std::to_string(now)});
    return inserted.Affected() == 1;
}

std::optional<Account> PgAccountStore::FindWhere(const std::string& sql, const std::string& value) {
    auto lease = pool_.Take();
    auto rows = lease->Exec(sql, {value});
    if (rows.Rows() == 0) return std::nullopt;
    return Account{rows.Text(0, 0), rows.Text(0, 1), rows.Text(0, 2), rows.Int(0, 3)};
}

std::optional<Account> PgAccountStore::FindByEmail(const std::string& email) {
    return FindWhere("SELECT uid, email, password_hash, generation FROM accounts WHERE email = $1", email);
}

std::optional<Account> PgAccountStore::FindByUid(const std::string& uid) {
    return FindWhere("SELECT uid, email, password_hash, generation FROM accounts WHERE uid = $1", uid);
}

bool PgAccountStore::IsDottedEmailRegistered(const std::string& dottedEmail) {
    auto lease = pool_.Take();
    return lease->Exec("SELECT 1 FROM accounts WHERE dotted_email = $1 LIMIT 1", {dottedEmail}).Rows() > 0;
}

std::vector<Account> PgAccountStore::All() {
    auto lease = pool_.Take();
    auto rows = lease->Exec("SELECT uid, email, generation FROM accounts ORDER BY created_at, email");
    std::vector<Account> accounts;
    for (int i = 0; i < rows.Rows(); ++i) accounts.push_back({rows.Text(i, 0), rows.Text(i, 1), {}, rows.Int(i, 2)});
    return accounts;
}

void PgAccountStore::AddRefreshToken(const std::string& digest, const std::string& uid, std::int64_t now) {
    auto lease = pool_.Take();
    lease->Exec("INSERT INTO refresh_tokens (digest, uid, created_at) VALUES ($1, $2, $3)",
                {digest, uid, std::to_string(now)});
}

std::optional<std::string> PgAccountStore::RefreshTokenOwner(const std::string& digest) {
    auto lease = pool_.Take();
    auto rows = lease->Exec("SELECT uid FROM refresh_tokens WHERE digest = $1", {digest});
    if (rows.Rows() == 0) return std::nullopt;
    return rows.Text(0, 0);
}

void PgAccountStore::AddResetCode(const std::string& digest, const std::string& uid, std::int64_t expiresAt) {
    auto lease = pool_.Take();
    lease->Exec("INSERT INTO reset_codes (digest, uid, expires_at) VALUES ($1, $2, $3)",
                {digest, uid, std::to_string(expiresAt)});
}

std::optional<std::string> PgAccountStore::TakeResetCode(const std::string& digest, std::int64_t now) {
    auto lease = pool_.Take();
    return InTransaction(*lease, [&]() -> std::optional<std::string> {
        // Deleting it first makes a code usable once even when two servers are handed it at once.
        auto taken = lease->Exec("DELETE FROM reset_codes WHERE digest = $1 RETURNING uid, expires_at", {digest});
        lease->Exec("DELETE FROM reset_codes WHERE expires_at <= $1", {std::to_string(now)});
        if (taken.Rows() == 0 || now >= taken.Int(0, 1)) return std::nullopt;
        return taken.Text(0, 0);
    });
}

void PgAccountStore::ChangePassword(const std::string& uid, const std::string& passwordHash) {
    auto lease = pool_.Take();
    InTransaction(*lease, [&] {
        lease->Exec("UPDATE accounts SET password_hash = $2, generation = generation + 1 WHERE uid = $1",
                    {uid, passwordHash});
        lease->Exec("DELETE FROM refresh_tokens WHERE uid = $1", {uid});
        lease->Exec("DELETE FROM reset_codes WHERE uid = $1", {uid});
        // Heard by every server once the change is committed.
        lease->ExecScript(std::string("NOTIFY ") + kCredentialChannel);
        return true;
    });
}

} // namespace starlume::server
