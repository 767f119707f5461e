#include "server/ServerContext.h"

#include "server/Secrets.h"

namespace starlume::server {

std::optional<Caller> ServerContext::ResolveCaller(const std::string& credential) const {
    if (credential.empty()) return Caller{};
    if (ConstantTimeEquals(credential, adminToken)) return Caller{true, std::nullopt};
    auto claims = auth.VerifyIdToken(credential);
    if (!claims) return std::nullopt;
    return Caller{false, claims->uid};
}

} // namespace starlume::server
