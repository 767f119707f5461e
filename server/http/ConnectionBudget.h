#pragma once
// How many connections the server holds, and from whom. Each client address may hold only so
// many; the last slots are kept for clients that hold few, so one busy client cannot take them
// all; and when every slot is taken, the connection that has waited longest for a request (idle,
// or trickling its head) makes room for the newcomer. Clients are told apart by their IPv4
// address, or the /64 prefix of their IPv6 address.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace starlume::server::http {

// The part of a peer address that tells one client from another.
std::string ClientKey(const std::string& peerAddress);

struct ConnectionLimits {
    std::size_t maxConnections = 4096;
    std::size_t maxPerClient = 256;
    // The last this many slots go only to clients holding fewer than reservedPerClient.
    std::size_t reserved = 64;
    std::size_t reservedPerClient = 4;
};

class ConnectionBudget {
public:
    using Clock = std::chrono::steady_clock;

    // A connection that waits for a request, as the budget knows it.
    struct Waiting {
        std::uintptr_t owner = 0; // the event loop that holds it
        std::uint64_t id = 0;
    };

    explicit ConnectionBudget(ConnectionLimits limits) : limits_(limits) {}

    enum class Verdict { Admit, RefuseClient, RefuseBusy };
    // Counts the new connection `self` of `client` in (as waiting for its first request), or
    // refuses it. When all slots are taken it may name a waiting connection in `evict` that its
    // owner should close to make room.
    Verdict Admit(const std::string& client, const Waiting& self, Clock::time_point now, std::optional<Waiting>& evict);
    // A connection closes; `evicted` when it was one named in `evict`.
    void Release(const std::string& client, bool evicted);
    // A connection named in `evict` had a request by the time it was asked, and stays.
    void EvictionDeclined();

    void StartWaiting(const Waiting& connection, Clock::time_point since);
    void StopWaiting(std::uint64_t id);

    std::size_t Total();

private:
    ConnectionLimits limits_;
    std::mutex mutex_;
    std::size_t total_ = 0;
    std::size_t evicting_ = 0; // connections asked to close that have not yet done so
    std::unordered_map<std::string, std::size_t> perClient_;
    std::map<std::pair<Clock::time_point, std::uint64_t>, Waiting> waiting_;
    std::unordered_map<std::uint64_t, Clock::time_point> waitingSince_;
};

} // namespace starlume::server::http
