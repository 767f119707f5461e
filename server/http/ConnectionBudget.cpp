#include "server/http/ConnectionBudget.h"

#include <arpa/inet.h>

namespace starlume::server::http {

std::string ClientKey(const std::string& peerAddress) {
    in6_addr address{};
    if (peerAddress.find(':') == std::string::npos || ::inet_pton(AF_INET6, peerAddress.c_str(), &address) != 1)
        return peerAddress;
    if (IN6_IS_ADDR_V4MAPPED(&address)) return peerAddress.substr(peerAddress.rfind(':') + 1);
    // One client usually holds a whole /64.
    for (int i = 8; i < 16; ++i) address.s6_addr[i] = 0;
    char text[INET6_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET6, &address, text, sizeof text);
    return std::string(text) + "/64";
}

ConnectionBudget::Verdict ConnectionBudget::Admit(const std::string& client, const Waiting& self, Clock::time_point now,
                                                  std::optional<Waiting>& evict) {
    evict.reset();
    std::lock_guard lock(mutex_);
    std::size_t& held = perClient_[client];
    if (held >= limits_.maxPerClient) {
        if (held == 0) perClient_.erase(client);
        return Verdict::RefuseClient;
    }
    const std::size_t live = total_ - std::min(total_, evicting_);
    if (live >= limits_.maxConnections) {
        // Full: the longest-waiting idle connection makes room, if there is one.
        if (waiting_.empty() || evicting_ >= limits_.reserved) {
            if (held == 0) perClient_.erase(client);
            return Verdict::RefuseBusy;
        }
        auto oldest = waiting_.begin();
        evict = oldest->second;
        waitingSince_.erase(oldest->second.id);
        waiting_.erase(oldest);
        ++evicting_;
    } else if (live + limits_.reserved >= limits_.maxConnections && held >= limits_.reservedPerClient) {
        return Verdict::RefuseClient;
    }
    ++held;
    ++total_;
    waitingSince_[self.id] = now;
    waiting_[{now, self.id}] = self;
    return Verdict::Admit;
}

void ConnectionBudget::Release(const std::string& client, bool evicted) {
    std::lock_guard lock(mutex_);
    if (total_ > 0) --total_;
    if (evicted && evicting_ > 0) --evicting_;
    auto it = perClient_.find(client);
    if (it != perClient_.end() && --it->second == 0) perClient_.erase(it);
}

void ConnectionBudget::StartWaiting(const Waiting& connection, Clock::time_point since) {
    std::lock_guard lock(mutex_);
    if (waitingSince_.contains(connection.id)) return;
    waitingSince_[connection.id] = since;
    waiting_[{since, connection.id}] = connection;
}

void ConnectionBudget::StopWaiting(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    auto it = waitingSince_.find(id);
    if (it == waitingSince_.end()) return;
    waiting_.erase({it->second, id});
    waitingSince_.erase(it);
}

void ConnectionBudget::EvictionDeclined() {
    std::lock_guard lock(mutex_);
    if (evicting_ > 0) --evicting_;
}

std::size_t ConnectionBudget::Total() {
    std::lock_guard lock(mutex_);
    return total_;
}

} // namespace starlume::server::http
