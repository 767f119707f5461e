#pragma once
// Live subscribers of the tree. Each subscription is a queue of server-sent events that one
// streaming response drains as fast as its client reads; the hub is the list the database walks
// after every change. Backlogs are bounded in bytes: a subscriber whose queue would pass its
// limit is dropped (its stream ends, the client reconnects and reads afresh), and when all
// queues together pass the overall limit, the subscribers furthest behind go first. A change's
// event text is shared by every subscriber that gets it and counted once.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "protocol/EventStream.h"
#include "server/TreePath.h"
#include "server/http/StreamBody.h"

namespace starlume::server {

// One event of protocol/ChangeEvents.h, its data one line of JSON.
using StreamEvent = protocol::StreamEvent;
using SharedText = http::SharedText;

struct BacklogLimits {
    std::size_t perSubscriberBytes = 8 * 1024 * 1024;
    std::size_t totalBytes = 256 * 1024 * 1024;
};

// Bytes of event text that some subscriber still has to send; a text is counted from its making
// until the last subscriber holding it lets it go.
class BacklogMeter {
public:
    BacklogMeter() : bytes_(std::make_shared<std::atomic<std::size_t>>(0)) {}
    SharedText Make(std::string text) const;
    SharedText Make(const StreamEvent& event) const { return Make(protocol::FormatStreamEvent(event)); }
    std::size_t Bytes() const { return bytes_->load(); }

private:
    std::shared_ptr<std::atomic<std::size_t>> bytes_;
};

class Subscription {
public:
    Subscription(TreePath path, std::size_t backlogLimit) : path_(std::move(path)), backlogLimit_(backlogLimit) {}

    const TreePath& Path() const { return path_; }

    // Changes up to this sequence number are already in the first value; only later ones are due.
    std::uint64_t StartsAfter() const { return startsAfter_; }
    void SetStartsAfter(std::uint64_t sequence) { startsAfter_ = sequence; }

    // Queues an event; a subscriber whose backlog would pass its limit is dropped instead. One
    // event larger than the limit still goes to a subscriber that has nothing else queued.
    void Deliver(SharedText event);
    // The first event (the current value), ahead of anything queued meanwhile; the reader is
    // woken only once it is there.
    void DeliverFirst(SharedText value);
    // Wakes the reader so it re-checks its access and credential.
    void Wake();
    void Close();
    // Drops the subscriber for being too far behind.
    void Overflow();

    std::size_t BacklogBytes();

    // `wake` is called, outside any lock of the subscription, when the reader has something new.
    void SetReaderWake(std::function<void()> wake);

    struct Taken {
        std::vector<SharedText> events;
        bool woken = false;
        bool closed = false;
        bool overflowed = false;
    };
    // Takes queued events until about `room` bytes are taken (at least one when any is queued).
    Taken Take(std::size_t room);

private:
    // Call with the lock held; returns the wake to call after letting go of it.
    std::function<void()> WakeToCall();

    const TreePath path_;
    const std::size_t backlogLimit_;
    std::atomic<std::uint64_t> startsAfter_{0};
    std::mutex mutex_;
    std::deque<SharedText> queue_;
    std::size_t queuedBytes_ = 0;
    bool first_ = false;
    bool woken_ = false;
    bool closed_ = false;
    bool overflowed_ = false;
    bool wakePending_ = false;
    std::function<void()> readerWake_;
};

class SubscriptionHub {
public:
    explicit SubscriptionHub(BacklogLimits limits = {}) : limits_(limits) {}

    const BacklogMeter& Meter() const { return meter_; }
    const BacklogLimits& Limits() const { return limits_; }
    std::shared_ptr<Subscription> NewSubscription(TreePath path) const {
        return std::make_shared<Subscription>(std::move(path), limits_.perSubscriberBytes);
    }

    void Add(std::shared_ptr<Subscription> subscription);
    void Remove(const Subscription* subscription);
    std::vector<std::shared_ptr<Subscription>> Snapshot();
    void WakeAll();
    // Closes every subscription, and every one added from now on.
    void CloseAll();
    std::size_t Count();
    // While all backlogs together pass the overall limit, drops the subscriber furthest behind.
    void EnforceTotalLimit();

private:
    BacklogLimits limits_;
    BacklogMeter meter_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Subscription>> subscriptions_;
    bool closed_ = false;
};

} // namespace starlume::server
