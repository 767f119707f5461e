#pragma once
// One thread that waits on many sockets at once (epoll, edge-triggered) and runs what other
// threads post to it. Whatever it watches is touched only from its own thread, so connections
// need no locks; a tick at a fixed interval lets them look at their deadlines. After a busy round
// it polls without sleeping for a short while, since being woken costs more than a round trip.
#include <sys/epoll.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "server/http/UniqueFd.h"

namespace starlume::server::http {

class EventLoop {
public:
    using Clock = std::chrono::steady_clock;
    using Task = std::function<void()>;

    class Watcher {
    public:
        virtual void OnEvents(std::uint32_t events) = 0;

    protected:
        ~Watcher() = default;
    };

    // `onTick` runs on the loop's thread about every `tick`, and after each round of events. After
    // a round with something to do, the loop polls without sleeping for `spin`.
    EventLoop(std::chrono::milliseconds tick, std::function<void(Clock::time_point now, bool timerDue)> onTick,
              std::chrono::microseconds spin = {});
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // Any thread. Tasks posted after Stop() are dropped.
    void Post(Task task);
    // Loop thread only.
    bool Watch(int fd, std::uint32_t events, Watcher* watcher);
    void Modify(int fd, std::uint32_t events, Watcher* watcher);
    void Unwatch(int fd);

    // Runs until Stop(); on the loop's own thread.
    void Run();
    // Any thread: Run() returns after its current round.
    void Stop();

private:
    // Runs what was posted; false when nothing was.
    bool RunPosted();

    const std::chrono::milliseconds tick_;
    const std::chrono::microseconds spin_;
    std::function<void(Clock::time_point, bool)> onTick_;
    UniqueFd epoll_;
    UniqueFd wakeup_;
    std::mutex mutex_;
    std::vector<Task> posted_;
    bool stopping_ = false;
};

} // namespace starlume::server::http
