#pragma once
// Accounts in SQLite: e-mail, password hash and credential generation per user id, plus the
// refresh tokens and password-reset codes issued to them (stored only as digests). Look-ups run on
// a connection of their own, so checking a credential never waits behind a write's sync.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/Sqlite.h"

namespace starlume::server {

struct Account {
    std::string uid;
    std::string email; // lower case
    std::string passwordHash;
    std::int64_t generation = 0;
};

// An address in the form the e-mail lookup compares: lower case, every "." written as "dot".
std::string LookupForm(std::string_view email);

class AccountStore {
public:
    // `maxBytes`: writes that would grow the store past it fail with StorageFull (0: no limit).
    explicit AccountStore(const std::filesystem::path& databaseFile, std::uint64_t maxBytes = 0);

    // False when the e-mail address is already registered.
    bool Create(const Account& account, std::int64_t now);
    std::optional<Account> FindByEmail(const std::string& email);
    std::optional<Account> FindByUid(const std::string& uid);
    bool IsDottedEmailRegistered(const std::string& dottedEmail);
    std::vector<Account> All();

    void AddRefreshToken(const std::string& digest, const std::string& uid, std::int64_t now);
    std::optional<std::string> RefreshTokenOwner(const std::string& digest);

    void AddResetCode(const std::string& digest, const std::string& uid, std::int64_t expiresAt);
    // The owner of a reset code still valid at `now`; the code is used up either way.
    std::optional<std::string> TakeResetCode(const std::string& digest, std::int64_t now);

    // Sets the new hash and advances the generation, ending every session of the account.
    void ChangePassword(const std::string& uid, const std::string& passwordHash);

private:
    std::optional<Account> FindWhere(const char* column, const std::string& value);
    std::mutex mutex_;
    SqliteConnection db_;
    std::mutex readMutex_;
    SqliteConnection reader_;
};

} // namespace starlume::server
