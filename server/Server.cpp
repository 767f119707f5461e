#include "server/Server.h"

#include <spdlog/spdlog.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <stdexcept>
#include <thread>

#include "server/ChangeListener.h"
#include "server/DataFolder.h"
#include "server/Secrets.h"
#include "server/ServerContext.h"
#include "server/ServingLock.h"
#include "server/SharedRules.h"
#include "server/Storage.h"
#include "server/http/HttpServer.h"

namespace starlume::server {
namespace {

// Descriptors kept for everything but connections: the store, files being sent, logs.
constexpr std::size_t kDescriptorsForFiles = 128;

std::size_t ConnectionsTheDescriptorsAllow(std::size_t wanted) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return wanted;
    auto usable = static_cast<std::size_t>(limit.rlim_cur);
    usable = usable > kDescriptorsForFiles + 16 ? usable - kDescriptorsForFiles : 16;
    if (usable < wanted) spdlog::warn("the open-file limit ({}) allows only {} connections", limit.rlim_cur, usable);
    return std::min(wanted, usable);
}

http::HttpOptions HttpOptionsFor(const ServerOptions& options) {
    http::HttpOptions http;
    http.host = options.host;
    http.port = options.port;
    http.request.maxBodyBytes = options.maxBodyBytes;
    http.connections.maxConnections = ConnectionsTheDescriptorsAllow(options.maxConnections);
    http.connections.maxPerClient = options.maxConnectionsPerClient;
    http.connections.reserved = std::min<std::size_t>(64, http.connections.maxConnections / 8);
    http.headerTimeout = options.headerTimeout;
    http.idleTimeout = options.idleTimeout;
    http.bodyTimeout = options.bodyTimeout;
    http.databaseThreads = std::max<std::size_t>(1, options.databaseThreads);
    http.accountThreads = std::max<std::size_t>(1, options.accountThreads);
    return http;
}

} // namespace

struct Server::Running {
    Running(ServerReservation& reserved, const ServerOptions& options)
        : folder{reserved.folder_}, servingLock(std::move(reserved.lock_)),
          storage(Storage::Open(folder, {options.sharedStore, options.maxStoreBytes, options.reserveLogSpace},
                                !reserved.storeChecked_)),
          signer(DecodeKey(storage->SigningKey())), hasher(options.passwordHashCost), limiter(options.signInLimits),
          mailer(options.smtp ? MakeSmtpMailer(*options.smtp) : MakeOutboxMailer(folder.Outbox(), options.mailFrom)),
          auth(storage->Accounts(), signer, hasher, limiter, *mailer, options.auth, options.rateLimits),
          rules(folder.Rules()), hub(options.backlog),
          database(storage->Tree(), hub), context{database,       hub,
                                                  auth,           storage->Accounts(),
                                                  rules,          storage->AdminToken(),
                                                  folder.Files(), options.keepAliveInterval},
          rulesCheckInterval(options.rulesCheckInterval) {
        if (PgPool* pool = storage->SharedPool()) {
            sharedRules = std::make_unique<SharedRules>(*pool, rules);
            listener = std::make_unique<ChangeListener>(*pool, database.Feed(), [this] { hub.WakeAll(); });
        }
    }

    static std::string DecodeKey(const std::string& encoded) {
        auto key = Base64UrlDecode(encoded);
        if (!key) throw std::runtime_error("the signing key file is damaged");
        return *key;
    }

    void WatchRules() {
        std::unique_lock lock(watchMutex);
        while (!watchStop.wait_for(lock, rulesCheckInterval, [&] { return stopping; })) {
            if (sharedRules ? sharedRules->Sync() : rules.ReloadIfChanged()) hub.WakeAll();
        }
    }

    DataFolder folder;
    ServingLock servingLock;
    std::unique_ptr<Storage> storage;
    IdTokenSigner signer;
    PasswordHasher hasher;
    SignInLimiter limiter;
    std::unique_ptr<Mailer> mailer;
    AuthService auth;
    RulesFile rules;
    SubscriptionHub hub;
    Database database;
    ServerContext context;
    std::chrono::milliseconds rulesCheckInterval;
    // With a shared store: the deployment's rules, and the commits of its other servers.
    std::unique_ptr<SharedRules> sharedRules;
    std::unique_ptr<ChangeListener> listener;

    // Declared last: it goes first, before anything its handlers use.
    std::unique_ptr<http::HttpServer> http;
    std::thread rulesWatcher;
    std::mutex watchMutex;
    std::condition_variable watchStop;
    bool stopping = false;
    std::string url;
    int port = 0;
    bool wroteServerInfo = false;
};

Server::Server() = default;

Server::~Server() { Stop(); }

int Server::Start(const ServerOptions& options) {
    if (running_) throw std::logic_error("server already started");
    return Start(ServerReservation(options));
}

int Server::Start(ServerReservation reservation) {
    if (running_) throw std::logic_error("server already started");
    EnsureSodium();
    const ServerOptions& options = reservation.options_;
    reservation.folder_.Create();
    auto running = std::make_unique<Running>(reservation, options);
    http::Router router;
    RegisterAuthRoutes(router, running->context);
    RegisterEmailLookupRoute(router, running->context);
    RegisterFileRoutes(router, running->context);
    RegisterServerIdentityRoute(router, running->context);
    RegisterDatabaseRoutes(router, running->context);
    running->http = std::make_unique<http::HttpServer>(std::move(router), HttpOptionsFor(options));
    running->url = reservation.Url();
    const int port = running->http->Start(std::move(reservation.socket_));
    running->port = port;
    running->rulesWatcher = std::thread([r = running.get()] { r->WatchRules(); });
    running_ = std::move(running);

    // Lets admin commands on the same folder find this server and write through it.
    Json info{{"url", Url()}, {"pid", static_cast<long long>(::getpid())}};
    try {
        WriteFileAtomically(running_->folder.ServerInfo(), info.dump(),
                            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        running_->wroteServerInfo = true;
    } catch (const std::exception& error) {
        spdlog::warn("cannot write {}: {}", running_->folder.ServerInfo().string(), error.what());
    }
    return port;
}

void Server::Stop() {
    if (!running_) return;
    {
        std::lock_guard lock(running_->watchMutex);
        running_->stopping = true;
    }
    running_->watchStop.notify_all();
    running_->rulesWatcher.join();
    running_->hub.CloseAll();
    running_->http->Stop();
    if (running_->wroteServerInfo) {
        std::error_code ignored;
        std::filesystem::remove(running_->folder.ServerInfo(), ignored);
    }
    running_.reset();
}

int Server::Port() const { return running_ ? running_->port : 0; }

std::string Server::Url() const { return running_ ? running_->url : std::string(); }

} // namespace starlume::server
