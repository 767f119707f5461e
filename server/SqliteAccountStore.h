#pragma once
// Accounts in the data folder's SQLite store. Look-ups run on a connection of their own, so
// checking a credential never waits behind a write's sync.
#include <filesystem>
#include <mutex>

#include "server/AccountStorage.h"
#include "server/Sqlite.h"

namespace starlume::server {

class SqliteAccountStore : public AccountStorage {
public:
    // `maxBytes`: writes that would grow the store past it fail with StorageFull (0: no limit).
    explicit SqliteAccountStore(const std::filesystem::path& databaseFile, std::uint64_t maxBytes = 0);

    bool Create(const Account& account, std::int64_t now) override;
    std::optional<Account> FindByEmail(const std::string& email) override;
    std::optional<Account> FindByUid(const std::string& uid) override;
    bool IsDottedEmailRegistered(const std::string& dottedEmail) override;
    std::vector<Account> All() override;

    void AddRefreshToken(const std::string& digest, const std::string& uid, std::int64_t now) override;
    std::optional<std::string> RefreshTokenOwner(const std::string& digest) override;

    void AddResetCode(const std::string& digest, const std::string& uid, std::int64_t expiresAt) override;
    // The owner of a reset code still valid at `now`; the code is used up either way.
    std::optional<std::string> TakeResetCode(const std::string& digest, std::int64_t now) override;

    // Sets the new hash and advances the generation, ending every session of the account.
    void ChangePassword(const std::string& uid, const std::string& passwordHash) override;

private:
    std::optional<Account> FindWhere(const char* column, const std::string& value);
    std::mutex mutex_;
    SqliteConnection db_;
    std::mutex readMutex_;
    SqliteConnection reader_;
};

} // namespace starlume::server
