#include "HostileLoad.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "FanOut.h"
#include "HttpConnection.h"

namespace starlume::bench {
namespace {

using Clock = std::chrono::steady_clock;

long NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

std::string StreamRequest(const std::string& path, const std::string& token) {
    return "GET " + path + "?auth=" + token + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/event-stream\r\n\r\n";
}

int OpenStream(int port, const std::string& source, const std::string& request) {
    int fd = ConnectLoopbackFrom(port, source);
    if (fd >= 0 && !SendAll(fd, request)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void AwaitFirstEvent(int fd) {
    std::string seen;
    char chunk[4096];
    while (seen.find("event: put") == std::string::npos) {
        ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0) throw std::runtime_error("a subscriber's stream ended before its first event");
        seen.append(chunk, static_cast<std::size_t>(got));
    }
}

// Well-behaved subscribers: every event read at once, its latency taken from the send time it carries.
class Subscribers {
public:
    explicit Subscribers(std::vector<int> sockets) : sockets_(std::move(sockets)), buffers_(sockets_.size()) {
        constexpr std::size_t kReaders = 4;
        std::size_t share = (sockets_.size() + kReaders - 1) / kReaders;
        for (std::size_t first = 0; first < sockets_.size(); first += share)
            readers_.emplace_back([this, first, share] { Read(first, std::min(first + share, sockets_.size())); });
    }
    ~Subscribers() {
        Stop();
        for (int fd : sockets_) ::close(fd);
    }
    // Every latency seen, once the readers have stopped.
    std::vector<double> Latencies() {
        Stop();
        std::lock_guard lock(mutex_);
        return latencies_;
    }

private:
    void Stop() {
        stop_ = true;
        for (auto& reader : readers_)
            if (reader.joinable()) reader.join();
    }

    void Read(std::size_t first, std::size_t last) {
        int poller = ::epoll_create1(EPOLL_CLOEXEC);
        for (std::size_t i = first; i < last; ++i) {
            epoll_event interest{};
            interest.events = EPOLLIN;
            interest.data.u64 = i;
            ::epoll_ctl(poller, EPOLL_CTL_ADD, sockets_[i], &interest);
        }
        std::vector<epoll_event> ready(256);
        std::vector<double> local;
        char chunk[65536];
        while (!stop_) {
            int count = ::epoll_wait(poller, ready.data(), static_cast<int>(ready.size()), 50);
            for (int k = 0; k < count; ++k) {
                std::size_t i = ready[static_cast<std::size_t>(k)].data.u64;
                ssize_t got = ::recv(sockets_[i], chunk, sizeof chunk, 0);
                if (got <= 0) {
                    ::epoll_ctl(poller, EPOLL_CTL_DEL, sockets_[i], nullptr);
                    continue;
                }
                long now = NowMicros();
                buffers_[i].append(chunk, static_cast<std::size_t>(got));
                for (long sent : ParseEventStream(buffers_[i]))
                    if (sent > 1000000) local.push_back(static_cast<double>(now - sent));
            }
        }
        ::close(poller);
        std::lock_guard lock(mutex_);
        latencies_.insert(latencies_.end(), local.begin(), local.end());
    }

    std::vector<int> sockets_;
    std::vector<std::string> buffers_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<double> latencies_;
    std::vector<std::thread> readers_;
};

} // namespace

LoadFigures RunHostileLoad(const ServerProcess& server, const LoadSettings& settings) {
    const int port = server.Port();
    const std::string& token = server.AdminToken();
    const std::string auth = "?print=silent&auth=" + token;
    LoadFigures figures;
    std::atomic<bool> stop{false};
    std::atomic<long> writes{0}, writeFailures{0}, idleDropped{0}, tricklersCut{0};

    {
        HttpConnection setup(port);
        for (int w = 0; w < settings.writers; ++w)
            setup.Request("PUT", "/load/w" + std::to_string(w) + ".json" + auth, "0");
    }
    std::vector<int> sockets;
    for (int j = 0; j < settings.subscribers; ++j) {
        int fd = OpenStream(port, "", StreamRequest("/load/w" + std::to_string(j % settings.writers) + ".json", token));
        if (fd < 0) throw std::runtime_error("a subscriber could not connect");
        AwaitFirstEvent(fd);
        sockets.push_back(fd);
    }
    auto subscribers = std::make_unique<Subscribers>(std::move(sockets));

    std::vector<std::thread> threads;
    // Idle streams on the path of large values: they never read, and come back when dropped.
    threads.emplace_back([&] {
        const std::string request = StreamRequest("/load/bulk.json", token);
        std::vector<int> idle;
        auto source = [](int i) { return "127.0.3." + std::to_string(1 + i); };
        for (int i = 0; i < settings.idleStreams; ++i) idle.push_back(OpenStream(port, source(i), request));
        while (!stop) {
            for (int i = 0; i < settings.idleStreams; ++i) {
                pollfd descriptor{idle[static_cast<std::size_t>(i)], POLLRDHUP, 0};
                if (descriptor.fd >= 0 && ::poll(&descriptor, 1, 0) == 1 &&
                    (descriptor.revents & (POLLRDHUP | POLLHUP | POLLERR))) {
                    ::close(descriptor.fd);
                    idle[static_cast<std::size_t>(i)] = OpenStream(port, source(i), request);
                    ++idleDropped;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        for (int fd : idle)
            if (fd >= 0) ::close(fd);
    });
    // Connections that trickle a request head that never ends, a byte a second each.
    threads.emplace_back([&] {
        const std::string head = "GET /load/w0.json HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
        auto source = [](int i) { return "127.0.4." + std::to_string(1 + i / 10); };
        struct Trickler {
            int fd = -1;
            std::size_t sent = 0;
        };
        std::vector<Trickler> tricklers(static_cast<std::size_t>(settings.tricklingConnections));
        for (int i = 0; i < settings.tricklingConnections; ++i)
            tricklers[static_cast<std::size_t>(i)].fd = ConnectLoopbackFrom(port, source(i));
        std::size_t next = 0;
        const std::size_t perRound = std::max<std::size_t>(1, tricklers.size() / 50);
        while (!stop) {
            for (std::size_t k = 0; k < perRound && !tricklers.empty(); ++k, ++next) {
                auto i = next % tricklers.size();
                Trickler& t = tricklers[i];
                char byte = t.sent < head.size() ? head[t.sent] : 'a';
                pollfd descriptor{t.fd, POLLRDHUP, 0};
                bool cut = t.fd < 0 || (::poll(&descriptor, 1, 0) == 1 && descriptor.revents != 0) ||
                           ::send(t.fd, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT) != 1;
                if (cut) {
                    if (t.fd >= 0) ::close(t.fd);
                    t = {ConnectLoopbackFrom(port, source(static_cast<int>(i))), 0};
                    ++tricklersCut;
                } else {
                    ++t.sent;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        for (auto& t : tricklers)
            if (t.fd >= 0) ::close(t.fd);
    });
    // Large values where the idle streams listen.
    threads.emplace_back([&] {
        HttpConnection connection(port, "127.0.2.1");
        const std::string value = "\"" + std::string(settings.largeValueBytes, 'x') + "\"";
        auto interval = std::chrono::microseconds(1000000 / std::max(1, settings.largeValuesPerSecond));
        for (auto next = Clock::now(); !stop && settings.largeValuesPerSecond > 0; next += interval) {
            std::this_thread::sleep_until(next);
            connection.Request("PUT", "/load/bulk.json" + auth, value);
        }
    });
    // Paced well-behaved writers; each value is the time it was sent.
    for (int w = 0; w < settings.writers; ++w) {
        threads.emplace_back([&, w] {
            HttpConnection connection(port);
            const std::string target = "/load/w" + std::to_string(w) + ".json" + auth;
            auto interval = std::chrono::microseconds(1000000 / std::max(1, settings.writesPerSecondEach));
            for (auto next = Clock::now() + std::chrono::milliseconds(10 * w); !stop; next += interval) {
                std::this_thread::sleep_until(next);
                int status = connection.Request("PUT", target, std::to_string(NowMicros()));
                if (status == 204) ++writes;
                else ++writeFailures;
            }
        });
    }

    // Flat means: after every client has come, nothing more grows.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    figures.residentStart = figures.residentMax = server.ResidentBytes();
    figures.descriptorsStart = figures.descriptorsMax = server.OpenDescriptors();
    auto end = Clock::now() + settings.duration;
    while (Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        figures.residentMax = std::max(figures.residentMax, server.ResidentBytes());
        figures.descriptorsMax = std::max(figures.descriptorsMax, server.OpenDescriptors());
    }
    figures.residentEnd = server.ResidentBytes();
    figures.descriptorsEnd = server.OpenDescriptors();
    stop = true;
    for (auto& thread : threads) thread.join();
    // The last events arrive before the readers stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    auto latencies = subscribers->Latencies();
    subscribers.reset();

    std::sort(latencies.begin(), latencies.end());
    if (!latencies.empty()) {
        figures.p50Micros = latencies[latencies.size() / 2];
        figures.p99Micros = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
        figures.maxMicros = latencies.back();
    }
    figures.delivered = static_cast<long>(latencies.size());
    figures.expected = writes * settings.subscribers / std::max(1, settings.writers);
    figures.writeFailures = writeFailures;
    figures.idleStreamsDropped = idleDropped;
    figures.tricklersCut = tricklersCut;
    return figures;
}

} // namespace starlume::bench
