#pragma once
// Where accounts are kept: e-mail, password hash and credential generation per user id, plus the
// refresh tokens and password-reset codes issued to them (stored only as digests). SQLite in the
// data folder or PostgreSQL shared by several servers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace starlume::server {

struct Account {
    std::string uid;
    std::string email; // lower case
    std::string passwordHash;
    std::int64_t generation = 0;
};

// An address in the form the e-mail lookup compares: lower case, every "." written as "dot".
std::string LookupForm(std::string_view email);

class AccountStorage {
public:
    virtual ~AccountStorage() = default;

    // False when the e-mail address is already registered.
    virtual bool Create(const Account& account, std::int64_t now) = 0;
    virtual std::optional<Account> FindByEmail(const std::string& email) = 0;
    virtual std::optional<Account> FindByUid(const std::string& uid) = 0;
    virtual bool IsDottedEmailRegistered(const std::string& dottedEmail) = 0;
    virtual std::vector<Account> All() = 0;

    virtual void AddRefreshToken(const std::string& digest, const std::string& uid, std::int64_t now) = 0;
    virtual std::optional<std::string> RefreshTokenOwner(const std::string& digest) = 0;

    virtual void AddResetCode(const std::string& digest, const std::string& uid, std::int64_t expiresAt) = 0;
    // The owner of a reset code still valid at `now`; the code is used up either way.
    virtual std::optional<std::string> TakeResetCode(const std::string& digest, std::int64_t now) = 0;

    // Sets the new hash and advances the generation, ending every session of the account.
    virtual void ChangePassword(const std::string& uid, const std::string& passwordHash) = 0;
};

} // namespace starlume::server
