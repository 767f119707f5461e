#pragma once
// Commits the changes of many request threads together. A thread that finds no commit under way
// takes every change queued so far into one transaction, so that they share one sync to disk,
// while changes that arrive meanwhile queue for the next. Each caller returns only once the
// transaction holding its change is durable, or with the reason it is not (then nothing of that
// change is stored). A change much larger than others commits in a transaction of its own, so
// small writes never wait on it inside one. Every committed transaction gets the next sequence
// number and is handed on, in that order, to whoever tells the subscribers.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/TreeStore.h"

namespace starlume::server {

struct PreparedChange;
using SharedChange = std::shared_ptr<const PreparedChange>;

class GroupCommit {
public:
    using Committed = std::function<void(std::uint64_t sequence, std::vector<SharedChange> changes)>;

    // `committed` runs after each durable transaction, one at a time and in sequence order.
    GroupCommit(TreeStore& store, Committed committed) : store_(store), committed_(std::move(committed)) {}

    // Throws StorageFull when the disk (or the store's limit) has no room, and SqliteError or
    // another std::exception for other faults.
    void Commit(SharedChange change);

    // Runs `visit` with the sequence number of the last committed transaction, while no other
    // transaction can commit; what the store holds then is exactly what that number stands for.
    void AtCommittedState(const std::function<void(std::uint64_t sequence)>& visit);

private:
    struct Waiter {
        SharedChange change;
        std::exception_ptr error;
        bool done = false;
        std::condition_variable wake;
    };

    std::vector<Waiter*> TakeBatch();
    void CommitBatch(const std::vector<Waiter*>& batch);
    void CommitTogether(const std::vector<Waiter*>& batch);

    TreeStore& store_;
    Committed committed_;
    std::mutex queueMutex_;
    std::deque<Waiter*> queue_; // the front is the one committing
    std::mutex stateMutex_;
    std::uint64_t sequence_ = 0;
};

} // namespace starlume::server
