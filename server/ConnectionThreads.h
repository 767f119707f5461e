#pragma once
// Runs each accepted connection on a thread of its own. Streaming subscribers hold their
// connection for as long as they listen, so a fixed pool would let a few hundred of them starve
// every other request. At the limit, accepting waits until a connection ends.
#include <httplib.h>

#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace starlume::server {

class ConnectionThreads : public httplib::TaskQueue {
public:
    explicit ConnectionThreads(std::size_t maxThreads) : maxThreads_(maxThreads) {}
    ~ConnectionThreads() override;

    void enqueue(std::function<void()> task) override;
    void shutdown() override;

private:
    struct Worker {
        std::thread thread;
        bool done = false;
    };
    void JoinFinished();

    const std::size_t maxThreads_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::list<Worker> workers_;
    bool shuttingDown_ = false;
};

} // namespace starlume::server
