#include "server/http/ConnectionSet.h"

#include "server/http/ConnectionBudget.h"

namespace starlume::server::http {

ConnectionSet::ConnectionSet(ConnectionEnv& env, std::chrono::milliseconds tick, std::chrono::microseconds spin)
    : env_(env), loop_(
                     tick, [this](auto now, bool timerDue) { OnTick(now, timerDue); }, spin) {}

ConnectionSet::~ConnectionSet() { Stop(); }

void ConnectionSet::Adopt(UniqueFd fd, std::string peer, std::uint64_t id) {
    auto shared = std::make_shared<UniqueFd>(std::move(fd));
    loop_.Post([this, shared, peer = std::move(peer), id] {
        auto connection = std::make_unique<Connection>(env_, *this, std::move(*shared), peer, id);
        if (connection->Begin(Connection::Clock::now())) connections_.emplace(id, std::move(connection));
    });
}

void ConnectionSet::PostTo(std::uint64_t id, std::function<void(Connection&)> action) {
    loop_.Post([this, id, action = std::move(action)] {
        auto it = connections_.find(id);
        if (it != connections_.end() && !it->second->IsClosed()) action(*it->second);
    });
}

void ConnectionSet::Evict(std::uint64_t id) {
    loop_.Post([this, id] {
        auto it = connections_.find(id);
        if (it != connections_.end() && !it->second->IsClosed()) it->second->Evict();
        else env_.budget.EvictionDeclined(); // gone already, released as it went
    });
}

void ConnectionSet::Start() {
    thread_ = std::thread([this] { loop_.Run(); });
}

void ConnectionSet::Stop() {
    if (!thread_.joinable()) return;
    loop_.Stop();
    thread_.join();
    for (auto& [id, connection] : connections_) connection->Close();
    connections_.clear();
    closed_.clear();
}

void ConnectionSet::OnTick(Connection::Clock::time_point now, bool timerDue) {
    if (timerDue)
        for (auto& [id, connection] : connections_)
            if (!connection->IsClosed()) connection->OnTick(now);
    // Closed connections go only here, after the round of events that may still name them.
    for (auto id : closed_) connections_.erase(id);
    closed_.clear();
}

} // namespace starlume::server::http
