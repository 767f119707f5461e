#include "server/Server.h"

#include <httplib.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <condition_variable>
#include <stdexcept>
#include <thread>

#include "server/ConnectionThreads.h"
#include "server/DataFolder.h"
#include "server/Secrets.h"
#include "server/ServerContext.h"
#include "server/ServingLock.h"

namespace starlume::server {

struct Server::Running {
    explicit Running(const ServerOptions& options)
        : folder{options.dataFolder}, servingLock((folder.Create(), folder.root)), tree(folder.Database()),
          accounts(folder.Database()),
          signer(DecodeKey(ReadOrCreateSecretFile(folder.SigningKey(), &IdTokenSigner::NewEncodedKey))),
          hasher(options.passwordHashCost), limiter(options.signInLimits),
          mailer(options.smtp ? MakeSmtpMailer(*options.smtp) : MakeOutboxMailer(folder.Outbox(), options.mailFrom)),
          auth(accounts, signer, hasher, limiter, *mailer, options.auth), rules(folder.Rules()),
          database(tree, hub), context{database,       hub,
                                       auth,           accounts,
                                       rules,          folder.ReadOrCreateAdminToken(),
                                       folder.Files(), options.keepAliveInterval},
          rulesCheckInterval(options.rulesCheckInterval) {}

    static std::string DecodeKey(const std::string& encoded) {
        auto key = Base64UrlDecode(encoded);
        if (!key) throw std::runtime_error("the signing key file is damaged");
        return *key;
    }

    void WatchRules() {
        std::unique_lock lock(watchMutex);
        while (!watchStop.wait_for(lock, rulesCheckInterval, [&] { return stopping; })) {
            if (rules.ReloadIfChanged()) hub.WakeAll();
        }
    }

    DataFolder folder;
    ServingLock servingLock;
    TreeStore tree;
    AccountStore accounts;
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

    httplib::Server http;
    std::thread listener;
    std::thread rulesWatcher;
    std::mutex watchMutex;
    std::condition_variable watchStop;
    bool stopping = false;
    std::string host;
    int port = 0;
    bool wroteServerInfo = false;
};

Server::Server() = default;

Server::~Server() { Stop(); }

int Server::Start(const ServerOptions& options) {
    if (running_) throw std::logic_error("server already started");
    EnsureSodium();
    auto running = std::make_unique<Running>(options);
    auto& http = running->http;
    std::size_t maxConnections = options.maxConnections;
    http.new_task_queue = [maxConnections] { return new ConnectionThreads(maxConnections); };
    http.set_payload_max_length(options.maxBodyBytes);
    http.set_keep_alive_max_count(1000);
    http.set_keep_alive_timeout(5);
    // The library listens with a backlog of 5, which drops connections under a burst of clients;
    // listening again on the bound socket raises it.
    auto listeningSocket = std::make_shared<int>(-1);
    http.set_socket_options([listeningSocket](socket_t socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        *listeningSocket = socket;
    });
    http.set_read_timeout(10);
    http.set_write_timeout(10);
    RegisterAuthRoutes(http, running->context);
    RegisterEmailLookupRoute(http, running->context);
    RegisterFileRoutes(http, running->context);
    RegisterDatabaseRoutes(http, running->context);

    int port = options.port;
    if (port == 0) port = http.bind_to_any_port(options.host);
    else if (!http.bind_to_port(options.host, port)) port = -1;
    if (port <= 0) throw std::runtime_error("cannot listen on " + options.host + ":" + std::to_string(options.port));
    if (*listeningSocket >= 0) ::listen(*listeningSocket, SOMAXCONN);
    running->host = options.host;
    running->port = port;
    running->listener = std::thread([&http] { http.listen_after_bind(); });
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
    running_->http.stop();
    running_->listener.join();
    if (running_->wroteServerInfo) {
        std::error_code ignored;
        std::filesystem::remove(running_->folder.ServerInfo(), ignored);
    }
    running_.reset();
}

int Server::Port() const { return running_ ? running_->port : 0; }

std::string Server::Url() const {
    if (!running_) return {};
    const std::string& host = running_->host;
    bool ipv6 = host.find(':') != std::string::npos;
    return "http://" + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(running_->port);
}

} // namespace starlume::server
