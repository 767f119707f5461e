#pragma once
// Tells subscribers about committed changes, transaction after transaction in commit order.
// Transactions arrive by sequence number, from this server's commits and (with a shared store)
// from other servers' commits read back from the store; each is delivered once, and only after
// every earlier number. The thread that hands a transaction over delivers whatever is due unless
// another thread already does, so a large change being turned into events never holds up the
// commits behind it. Each change becomes one text per subscribed location, shared by all the
// subscribers there; a subscriber whose first value already holds a transaction skips it.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "server/PreparedChange.h"
#include "server/Subscriptions.h"

namespace starlume::server {

class ChangeFeed {
public:
    // `lastSequence`: the transaction every subscriber already knows of; the next one is due next.
    ChangeFeed(SubscriptionHub& hub, std::uint64_t lastSequence) : hub_(hub), next_(lastSequence + 1) {}

    // Queues a committed transaction; one already queued or delivered is ignored.
    void Enqueue(std::uint64_t sequence, std::vector<SharedChange> changes);
    // Delivers everything due, unless another thread is already at it (it then delivers this too).
    void Deliver();

    // The number of the next transaction due.
    std::uint64_t NextDue();
    // Whether the transaction is neither delivered nor queued yet.
    bool Wants(std::uint64_t sequence);
    // Gives up on every transaction up to `sequence` (they can no longer be had): the next one
    // due is the one after it. Subscribers are then out of date and are dropped, so that their
    // clients reconnect and read afresh.
    void SkipTo(std::uint64_t sequence);

    // Runs `visit` while no transaction is being delivered: a subscriber added in it with a first
    // value of the transaction N misses none after N.
    void WhilePaused(const std::function<void()>& visit);

private:
    void DeliverBatch(std::uint64_t sequence, const std::vector<SharedChange>& changes);

    SubscriptionHub& hub_;
    std::mutex mutex_;
    std::map<std::uint64_t, std::vector<SharedChange>> queue_;
    std::uint64_t next_;
    bool delivering_ = false;
    std::mutex deliveryMutex_; // held while a transaction is being delivered
};

} // namespace starlume::server
