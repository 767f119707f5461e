#pragma once
// What a server serves and how: its data folder and address, its threads, and its limits on
// clients and on the store.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "server/AuthService.h"
#include "server/Mailer.h"
#include "server/PasswordHasher.h"
#include "server/Pg.h"
#include "server/RequestRates.h"
#include "server/SignInLimiter.h"
#include "server/Subscriptions.h"

namespace starlume::server {

struct ServerOptions {
    std::filesystem::path dataFolder;
    std::string host = "127.0.0.1";
    int port = 0; // 0 picks a free port
    AuthSettings auth;
    SignInLimits signInLimits;
    MailAndLookupLimits rateLimits;
    PasswordHashCost passwordHashCost = PasswordHashCost::Interactive();
    std::optional<SmtpSettings> smtp; // without it, mail goes into the outbox folder
    std::string mailFrom = "Starlume <no-reply@starlume.invalid>";
    std::chrono::milliseconds keepAliveInterval{30000};
    std::chrono::milliseconds rulesCheckInterval{1000};

    // Limits on clients (server/README.md lists them).
    std::size_t maxBodyBytes = 16 * 1024 * 1024;
    std::size_t maxConnections = 4096; // lowered to fit the open-file limit
    std::size_t maxConnectionsPerClient = 256;
    std::chrono::milliseconds headerTimeout{10000};
    std::chrono::milliseconds idleTimeout{5000};
    std::chrono::milliseconds bodyTimeout{30000};
    BacklogLimits backlog;
    // The store refuses writes (507) once it would grow past this; 0 for no limit but the disk's.
    std::uint64_t maxStoreBytes = 0;
    // Whether the store's write-ahead log gets its room (some MB) at start, for cheaper commits.
    bool reserveLogSpace = true;
    // A PostgreSQL database shared with the deployment's other servers, instead of the data
    // folder's own store (which the two settings above are about).
    std::optional<PgSettings> sharedStore;
    // Threads that run database and account requests (a server of one user needs few).
    std::size_t databaseThreads = 32;
    std::size_t accountThreads = 8;
};

} // namespace starlume::server
