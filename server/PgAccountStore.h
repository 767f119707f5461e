#pragma once
// Accounts in the PostgreSQL database that several servers share; every change is one
// transaction, so two servers signing up the same address at once make one account.
#include "server/AccountStorage.h"
#include "server/Pg.h"

namespace starlume::server {

class PgAccountStore : public AccountStorage {
public:
    explicit PgAccountStore(PgPool& pool) : pool_(pool) {}

    bool Create(const Account& account, std::int64_t now) override;
    std::optional<Account> FindByEmail(const std::string& email) override;
    std::optional<Account> FindByUid(const std::string& uid) override;
    bool IsDottedEmailRegistered(const std::string& dottedEmail) override;
    std::vector<Account> All() override;

    void AddRefreshToken(const std::string& digest, const std::string& uid, std::int64_t now) override;
    std::optional<std::string> RefreshTokenOwner(const std::string& digest) override;

    void AddResetCode(const std::string& digest, const std::string& uid, std::int64_t expiresAt) override;
    std::optional<std::string> TakeResetCode(const std::string& digest, std::int64_t now) override;

    void ChangePassword(const std::string& uid, const std::string& passwordHash) override;

private:
    std::optional<Account> FindWhere(const std::string& sql, const std::string& value);
    PgPool& pool_;
};

} // namespace starlume::server
