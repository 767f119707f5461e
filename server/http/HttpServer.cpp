#include "server/http/HttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <stdexcept>
#include <system_error>

namespace starlume::server::http {
namespace {

constexpr auto kTick = std::chrono::milliseconds(50);

// Said to a client the budget turns away, before its connection closes.
const std::string& BusyAnswer() {
    static const std::string body = "{\"error\":\"Too many connections; try again shortly\"}";
    static const std::string answer = "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\n"
                                      "Connection: close\r\nContent-Length: " +
                                      std::to_string(body.size()) + "\r\n\r\n" + body;
    return answer;
}

std::string PeerText(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    } else if (address.ss_family == AF_INET6) {
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    }
    return text;
}

} // namespace

// Accepts on the first loop and spreads the connections over all of them.
class HttpServer::Listener final : public EventLoop::Watcher {
public:
    Listener(HttpServer& server, UniqueFd fd) : server_(server), fd_(std::move(fd)), spare_(OpenSpare()) {}

    void OnEvents(std::uint32_t) override {
        while (true) {
            sockaddr_storage address{};
            socklen_t length = sizeof address;
            int accepted =
                ::accept4(fd_.Get(), reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (accepted < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                if (errno == EMFILE || errno == ENFILE) {
                    // Out of descriptors: take the waiting client with the spare one and let it
                    // go, rather than leave it queued and the socket forever readable.
                    spare_.Reset();
                    UniqueFd dropped(::accept4(fd_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
                    dropped.Reset();
                    spare_ = OpenSpare();
                    if (spare_) continue;
                }
                return;
            }
            Admit(UniqueFd(accepted), PeerText(address));
        }
    }

    int Fd() const { return fd_.Get(); }

private:
    static UniqueFd OpenSpare() { return UniqueFd(::open("/dev/null", O_RDONLY | O_CLOEXEC)); }

    void Admit(UniqueFd fd, std::string peer) {
        std::optional<ConnectionBudget::Waiting> evict;
        auto& sets = server_.sets_;
        ConnectionSet& set = *sets[next_ % sets.size()];
        const std::uint64_t id = server_.nextId_ + 1;
        auto verdict = server_.budget_.Admit(ClientKey(peer), {set.Key(), id}, std::chrono::steady_clock::now(), evict);
        if (evict) {
            auto* owner = reinterpret_cast<ConnectionSet*>(evict->owner);
            owner->Evict(evict->id);
        }
        if (verdict != ConnectionBudget::Verdict::Admit) {
            [[maybe_unused]] auto ignored =
                ::send(fd.Get(), BusyAnswer().data(), BusyAnswer().size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            return;
        }
        int yes = 1;
        // Answers go out at once instead of waiting for the client's delayed acknowledgement.
        ::setsockopt(fd.Get(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        ++next_;
        server_.nextId_ = id;
        set.Adopt(std::move(fd), std::move(peer), id);
    }

    HttpServer& server_;
    UniqueFd fd_;
    UniqueFd spare_;
    std::size_t next_ = 0;
};

HttpServer::HttpServer(Router router, HttpOptions options)
    : options_(std::move(options)), router_(std::move(router)), budget_(options_.connections),
      databaseLane_(options_.databaseThreads, static_cast<std::size_t>(-1), options_.workerSpin),
      accountLane_(options_.accountThreads, options_.maxQueuedAccountRequests), env_{options_, router_, databaseLane_,
                                                                                     accountLane_, budget_} {}

HttpServer::~HttpServer() { Stop(); }

int HttpServer::Start() { return Start(Listen(options_.host, options_.port)); }

int HttpServer::Start(ListeningSocket socket) {
    if (started_) throw std::logic_error("HTTP server already started");
    for (std::size_t i = 0; i < std::max<std::size_t>(1, options_.ioThreads); ++i)
        sets_.push_back(std::make_unique<ConnectionSet>(env_, kTick, options_.loopSpin));
    listener_ = std::make_unique<Listener>(*this, std::move(socket.fd));
    EventLoop& first = sets_.front()->Loop();
    first.Post([this, &first] { first.Watch(listener_->Fd(), EPOLLIN, listener_.get()); });
    for (auto& set : sets_) set->Start();
    started_ = true;
    return socket.port;
}

void HttpServer::Stop() {
    if (!started_) return;
    started_ = false;
    EventLoop& first = sets_.front()->Loop();
    first.Post([this, &first] { first.Unwatch(listener_->Fd()); });
    accountLane_.Stop();
    databaseLane_.Stop();
    for (auto& set : sets_) set->Stop();
    sets_.clear();
    listener_.reset();
}

} // namespace starlume::server::http
