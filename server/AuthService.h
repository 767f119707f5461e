#pragma once
// The account operations behind the authentication endpoints: sign-up, sign-in, password-reset
// codes by mail, password change with a code, token refresh, and checking ID tokens. Each takes
// the request's JSON and returns the response's JSON, or throws AuthFailure with the error code
// the client sees ("EMAIL_EXISTS", "INVALID_PASSWORD", ...). Sign-in guesses, reset mail and
// e-mail lookups are limited per address and per client (the client's network address).
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "server/AccountStorage.h"
#include "server/IdTokens.h"
#include "server/JsonTree.h"
#include "server/Mailer.h"
#include "server/PasswordHasher.h"
#include "server/RequestRates.h"
#include "server/SignInLimiter.h"

namespace starlume::server {

class AuthFailure : public std::runtime_error {
public:
    explicit AuthFailure(const std::string& code, int status = 400) : std::runtime_error(code), status_(status) {}
    int Status() const { return status_; }

private:
    int status_;
};

struct AuthSettings {
    std::chrono::seconds idTokenLifetime{3600};
    std::chrono::seconds resetCodeLifetime{3600};
    std::size_t minPasswordLength = 6;
};

class AuthService {
public:
    AuthService(AccountStorage& accounts, const IdTokenSigner& signer, PasswordHasher& hasher, SignInLimiter& limiter,
                Mailer& mailer, AuthSettings settings, MailAndLookupLimits rateLimits = {});

    Json SignUp(const Json& request);
    // `client` is the network address the request came from.
    Json SignIn(const Json& request, const std::string& client);
    Json SendOobCode(const Json& request, const std::string& client);
    Json ResetPassword(const Json& request);
    Json Refresh(const std::string& grantType, const std::string& refreshToken);
    // The account an ID token belongs to.
    Json Lookup(const Json& request);

    // The claims of an ID token that is signed, unexpired and of the account's current generation.
    std::optional<IdTokenClaims> VerifyIdToken(std::string_view token);

    // Whether `client` may look up one more e-mail address now.
    bool TakeLookup(const std::string& client);

    static std::int64_t Now();

private:
    struct Session {
        std::string idToken;
        std::string refreshToken;
    };
    Session OpenSession(const Account& account);
    std::string NewIdToken(const Account& account);

    AccountStorage& accounts_;
    const IdTokenSigner& signer_;
    PasswordHasher& hasher_;
    SignInLimiter& limiter_;
    Mailer& mailer_;
    AuthSettings settings_;
    MailAndLookupLimits rateLimits_;
    RequestRates rates_;
};

} // namespace starlume::server
