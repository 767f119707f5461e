#pragma once
// Signed, expiring ID tokens in the JWT compact form, signed with HMAC-SHA256 under the server's
// key. The "gen" claim ties a token to the account's credential generation, which a password
// change advances, so older tokens stop working at once.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace starlume::server {

struct IdTokenClaims {
    std::string uid;
    std::string email;
    std::int64_t issuedAt = 0; // seconds since the epoch
    std::int64_t expiresAt = 0; // seconds since the epoch
    std::int64_t generation = 0;
};

class IdTokenSigner {
public:
    // `key` holds the raw signing key (32 bytes).
    explicit IdTokenSigner(std::string key);
    ~IdTokenSigner();
    IdTokenSigner(const IdTokenSigner&) = delete;
    IdTokenSigner& operator=(const IdTokenSigner&) = delete;

    std::string Sign(const IdTokenClaims& claims) const;
    // The claims of a token with a valid signature that has not expired at `now`.
    std::optional<IdTokenClaims> Verify(std::string_view token, std::int64_t now) const;

    // A new random signing key, base64url-encoded, as kept in the key file.
    static std::string NewEncodedKey();

private:
    std::string Mac(std::string_view message) const;
    std::string key_;
};

} // namespace starlume::server
