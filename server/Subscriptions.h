#pragma once
// Live subscribers of the tree. Each subscription is a queue of server-sent events that one
// streaming response drains; the hub is the list the database walks after every change.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "protocol/EventStream.h"
#include "server/TreePath.h"

namespace starlume::server {

// One event of protocol/ChangeEvents.h, its data one line of JSON.
using StreamEvent = protocol::StreamEvent;

class Subscription {
public:
    // A subscriber this many events behind is dropped; it reconnects and reads afresh.
    static constexpr std::size_t kMaxBacklog = 10000;

    explicit Subscription(TreePath path) : path_(std::move(path)) {}

    const TreePath& Path() const { return path_; }

    void Deliver(StreamEvent event);
    // Wakes the reader so it re-checks its access and credential.
    void Wake();
    void Close();

    struct Batch {
        std::vector<StreamEvent> events;
        bool woken = false;
        bool closed = false;
    };
    Batch WaitUntil(std::chrono::steady_clock::time_point deadline);

private:
    const TreePath path_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<StreamEvent> queue_;
    bool woken_ = false;
    bool closed_ = false;
};

class SubscriptionHub {
public:
    void Add(std::shared_ptr<Subscription> subscription);
    void Remove(const Subscription* subscription);
    void ForEach(const std::function<void(Subscription&)>& visit);
    void WakeAll();
    // Closes every subscription, and every one added from now on.
    void CloseAll();
    std::size_t Count();

private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<Subscription>> subscriptions_;
    bool closed_ = false;
};

} // namespace starlume::server
