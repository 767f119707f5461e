#pragma once
// What the request handlers share: the services of one running server.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "server/AccessRules.h"
#include "server/AccountStorage.h"
#include "server/AuthService.h"
#include "server/Database.h"
#include "server/RulesFile.h"

namespace starlume::server::http {
class Router;
}

namespace starlume::server {

struct ServerContext {
    Database& database;
    SubscriptionHub& hub;
    AuthService& auth;
    AccountStorage& accounts;
    RulesFile& rules;
    std::string adminToken;
    std::filesystem::path filesFolder;
    std::chrono::milliseconds keepAliveInterval;

    // The caller a request's "auth" credential names; nothing when the credential is not valid.
    // An empty credential is an anonymous caller.
    std::optional<Caller> ResolveCaller(const std::string& credential) const;
};

void RegisterAuthRoutes(http::Router& router, ServerContext& context);
void RegisterDatabaseRoutes(http::Router& router, ServerContext& context);
void RegisterFileRoutes(http::Router& router, ServerContext& context);
void RegisterEmailLookupRoute(http::Router& router, ServerContext& context);
void RegisterServerIdentityRoute(http::Router& router, ServerContext& context);

// Where a server proves who it is (ServerIdentityRoute.cpp): GET with "?challenge=".
inline constexpr char kServerIdentityPath[] = "/v1/serverIdentity";

} // namespace starlume::server
