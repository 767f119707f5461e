#pragma once
// The connections one event loop owns, and that loop's thread. Other threads reach a connection
// only by posting to its set by id, so a connection that has gone is simply not found.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/http/Connection.h"
#include "server/http/EventLoop.h"

namespace starlume::server::http {

class ConnectionSet {
public:
    ConnectionSet(ConnectionEnv& env, std::chrono::milliseconds tick, std::chrono::microseconds spin);
    ~ConnectionSet();

    EventLoop& Loop() { return loop_; }
    // How the connection budget names this set.
    std::uintptr_t Key() const { return reinterpret_cast<std::uintptr_t>(this); }

    // Any thread: a newly accepted connection joins this set.
    void Adopt(UniqueFd fd, std::string peer, std::uint64_t id);
    // Any thread: runs `action` on the thread of this set with the connection `id`, if it is open.
    void PostTo(std::uint64_t id, std::function<void(Connection&)> action);

    // Any thread: the budget wants connection `id` closed to make room.
    void Evict(std::uint64_t id);
    // Loop thread: a connection of this set has closed and can be let go.
    void Closed(std::uint64_t id) { closed_.push_back(id); }

    void Start();
    // Closes every connection and ends the thread.
    void Stop();

private:
    void OnTick(Connection::Clock::time_point now, bool timerDue);

    ConnectionEnv& env_;
    EventLoop loop_;
    std::unordered_map<std::uint64_t, std::unique_ptr<Connection>> connections_;
    std::vector<std::uint64_t> closed_;
    std::thread thread_;
};

} // namespace starlume::server::http
