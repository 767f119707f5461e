#pragma once
// A cpp-httplib server on a free loopback port, running on its own thread for one test, plus the
// bounded waits the web request tests poll with.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

// Polls `condition` until it holds or `timeout` passed; requests finish on another thread.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A counter server handlers wait on until the test raises it, so a test decides when the server
// sends its next piece. Waits are bounded so a failing test cannot hang the server.
class Gate {
public:
    void Raise(int level) {
        {
            std::lock_guard lock(mutex_);
            level_ = std::max(level_, level);
        }
        changed_.notify_all();
    }
    bool WaitFor(int level, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return level_ >= level; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int level_ = 0;
};

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { Stop(); }

    httplib::Server& routes() { return server_; }

    // Call after adding the routes.
    void Start() {
        // One request per connection: stopping then never waits for idle keep-alive connections.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        WaitUntil([this] { return server_.is_running(); });
    }
    void Stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};
