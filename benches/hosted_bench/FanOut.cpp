#include "FanOut.h"

#include "HttpConnection.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace starlume::bench {

std::vector<long> ParseEventStream(std::string& buffer) {
    static const std::string kPut = "event: put\ndata: {\"data\":";
    std::vector<long> seqs;
    std::size_t at = 0;
    while ((at = buffer.find(kPut, at)) != std::string::npos) {
        std::size_t number = at + kPut.size();
        std::size_t end = buffer.find("\n\n", number);
        if (end == std::string::npos) break;
        if (std::isdigit(static_cast<unsigned char>(buffer[number]))) seqs.push_back(std::stol(buffer.substr(number)));
        at = end + 2;
    }
    std::size_t lastEvent = buffer.rfind("\n\n");
    if (lastEvent != std::string::npos && (at == std::string::npos || at > lastEvent)) buffer.erase(0, lastEvent + 2);
    return seqs;
}

int ConnectLoopback(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    return fd;
}

bool SendAll(int socket, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

FanOut::FanOut(std::vector<int> sockets, SequenceParser parser)
    : sockets_(std::move(sockets)), parser_(std::move(parser)), lastSeen_(sockets_.size(), 0) {
    constexpr std::size_t kReaders = 4;
    std::size_t share = (sockets_.size() + kReaders - 1) / kReaders;
    for (std::size_t first = 0; first < sockets_.size(); first += share)
        receivers_.emplace_back([this, first, share] { Receive(first, std::min(first + share, sockets_.size())); });
}

FanOut::~FanOut() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    for (auto& receiver : receivers_) receiver.join();
    for (int fd : sockets_) ::close(fd);
}

void FanOut::Receive(std::size_t first, std::size_t last) {
    int poller = ::epoll_create1(EPOLL_CLOEXEC);
    for (std::size_t i = first; i < last; ++i) {
        epoll_event interest{};
        interest.events = EPOLLIN;
        interest.data.u64 = i;
        ::epoll_ctl(poller, EPOLL_CTL_ADD, sockets_[i], &interest);
    }
    std::vector<std::string> buffers(sockets_.size());
    std::vector<epoll_event> ready(1024);
    char chunk[16384];
    while (true) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) break;
        }
        int count = ::epoll_wait(poller, ready.data(), static_cast<int>(ready.size()), 50);
        auto now = std::chrono::steady_clock::now();
        for (int k = 0; k < count; ++k) {
            std::size_t i = ready[static_cast<std::size_t>(k)].data.u64;
            ssize_t got = ::recv(sockets_[i], chunk, sizeof chunk, 0);
            if (got <= 0) {
                ::epoll_ctl(poller, EPOLL_CTL_DEL, sockets_[i], nullptr); // closed: ignored from now on
                continue;
            }
            buffers[i].append(chunk, static_cast<std::size_t>(got));
            std::vector<long> seqs = parser_(buffers[i]);
            if (seqs.empty()) continue;
            std::lock_guard lock(mutex_);
            for (long seq : seqs) {
                lastSeen_[i] = seq;
                if (seq == awaited_) {
                    latencies_.push_back(std::chrono::duration<double, std::micro>(now - sentAt_).count());
                    ++arrivals_;
                }
            }
            progress_.notify_all();
        }
    }
    ::close(poller);
}

FanOutFigures FanOut::Run(const std::function<void(long)>& write, int latencyWrites, int burstWrites) {
    const int subscribers = static_cast<int>(sockets_.size());
    auto waitFor = [&](auto predicate) {
        std::unique_lock lock(mutex_);
        if (!progress_.wait_for(lock, std::chrono::seconds(30), predicate))
            throw std::runtime_error("notifications stopped arriving");
    };
    long seq = 0;
    for (int i = 0; i < latencyWrites; ++i) {
        {
            std::lock_guard lock(mutex_);
            awaited_ = ++seq;
            arrivals_ = 0;
            sentAt_ = std::chrono::steady_clock::now();
        }
        write(seq);
        waitFor([&] { return arrivals_ == subscribers; });
    }
    FanOutFigures figures;
    {
        std::lock_guard lock(mutex_);
        awaited_ = -1;
        std::sort(latencies_.begin(), latencies_.end());
        if (!latencies_.empty()) {
            figures.p50Micros = latencies_[latencies_.size() / 2];
            figures.p99Micros = latencies_[std::min(latencies_.size() - 1, latencies_.size() * 99 / 100)];
        }
    }
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < burstWrites; ++i) write(++seq);
    const long last = seq;
    waitFor([&] { return std::all_of(lastSeen_.begin(), lastSeen_.end(), [&](long s) { return s == last; }); });
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figures.writesPerSecond = burstWrites / seconds;
    return figures;
}

std::vector<int> OpenStreams(const std::vector<int>& ports, int count, const std::string& request,
                             const std::function<std::string(int)>& addressOf) {
    std::vector<int> sockets;
    for (int i = 0; i < count; ++i) {
        int fd = ConnectLoopbackFrom(ports[static_cast<std::size_t>(i) % ports.size()], addressOf(i));
        if (fd < 0 || !SendAll(fd, request)) throw std::runtime_error("subscriber connect");
        sockets.push_back(fd);
    }
    for (int fd : sockets) {
        std::string seen;
        char chunk[4096];
        while (seen.find("event: put") == std::string::npos) {
            ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
            if (got <= 0) throw std::runtime_error("subscriber stream ended");
            seen.append(chunk, static_cast<std::size_t>(got));
        }
    }
    return sockets;
}

FanOutFigures MeasureServerFanOut(const std::vector<int>& ports, const std::string& adminToken, int subscribers,
                                  int writes, const std::function<std::string(int)>& addressOf) {
    const std::string request = "GET /bench/value.json?auth=" + adminToken +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/event-stream\r\n\r\n";
    FanOut fanOut(OpenStreams(ports, subscribers, request, addressOf), ParseEventStream);
    HttpConnection writer(ports.front());
    const std::string target = "/bench/value.json?print=silent&auth=" + adminToken;
    return fanOut.Run(
        [&](long seq) {
            if (writer.Request("PUT", target, std::to_string(seq)) != 204) throw std::runtime_error("write refused");
        },
        writes, writes);
}

} // namespace starlume::bench
