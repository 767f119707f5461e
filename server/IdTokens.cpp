#include "server/IdTokens.h"

#include <sodium.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "server/Secrets.h"

namespace starlume::server {
namespace {

const std::string kHeader = Base64UrlEncode(R"({"alg":"HS256","typ":"JWT"})");

} // namespace

IdTokenSigner::IdTokenSigner(std::string key) : key_(std::move(key)) {
    if (key_.size() != crypto_auth_hmacsha256_KEYBYTES) throw std::invalid_argument("signing key must be 32 bytes");
}

IdTokenSigner::~IdTokenSigner() { sodium_memzero(key_.data(), key_.size()); }

std::string IdTokenSigner::NewEncodedKey() { return RandomToken(crypto_auth_hmacsha256_KEYBYTES); }

std::string IdTokenSigner::Mac(std::string_view message) const {
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256(mac, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                           reinterpret_cast<const unsigned char*>(key_.data()));
    return std::string(reinterpret_cast<const char*>(mac), sizeof mac);
}

std::string IdTokenSigner::Sign(const IdTokenClaims& claims) const {
    nlohmann::json payload{{"sub", claims.uid},
                           {"email", claims.email},
                           {"iat", claims.issuedAt},
                           {"exp", claims.expiresAt},
                           {"gen", claims.generation}};
    std::string signedPart = kHeader + "." + Base64UrlEncode(payload.dump());
    return signedPart + "." + Base64UrlEncode(Mac(signedPart));
}

std::optional<IdTokenClaims> IdTokenSigner::Verify(std::string_view token, std::int64_t now) const {
    std::size_t second = token.rfind('.');
    if (second == std::string_view::npos) return std::nullopt;
    std::string_view signedPart = token.substr(0, second);
    std::size_t first = signedPart.find('.');
    if (first == std::string_view::npos || signedPart.substr(0, first) != kHeader) return std::nullopt;
    auto signature = Base64UrlDecode(token.substr(second + 1));
    if (!signature || !ConstantTimeEquals(*signature, Mac(signedPart))) return std::nullopt;
    auto payloadText = Base64UrlDecode(signedPart.substr(first + 1));
    if (!payloadText) return std::nullopt;
    auto payload = nlohmann::json::parse(*payloadText, nullptr, false);
    if (!payload.is_object()) return std::nullopt;
    try {
        IdTokenClaims claims{payload.at("sub").get<std::string>(), payload.at("email").get<std::string>(),
                             payload.at("iat").get<std::int64_t>(), payload.at("exp").get<std::int64_t>(),
                             payload.at("gen").get<std::int64_t>()};
        if (now >= claims.expiresAt) return std::nullopt;
        return claims;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

} // namespace starlume::server
