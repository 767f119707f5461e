#pragma once
// Tells subscribers about committed changes, transaction after transaction in commit order. The
// thread that commits hands its transaction over and delivers whatever is queued unless another
// thread already does, so a large change being turned into events never holds up the commits
// behind it. Each change becomes one text per subscribed location, shared by all the
// subscribers there; a subscriber whose first value already holds a transaction skips it.
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "server/GroupCommit.h"
#include "server/Subscriptions.h"

namespace starlume::server {

class ChangeFeed {
public:
    explicit ChangeFeed(SubscriptionHub& hub) : hub_(hub) {}

    void Enqueue(std::uint64_t sequence, std::vector<SharedChange> changes);
    // Delivers everything queued, unless another thread is already at it (it then delivers this too).
    void Deliver();

private:
    struct Batch {
        std::uint64_t sequence;
        std::vector<SharedChange> changes;
    };
    void DeliverBatch(const Batch& batch);

    SubscriptionHub& hub_;
    std::mutex mutex_;
    std::deque<Batch> queue_;
    bool delivering_ = false;
};

} // namespace starlume::server
