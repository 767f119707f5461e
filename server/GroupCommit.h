#pragma once
// Commits the changes of many request threads together. A thread that finds no commit under way
// takes every change queued so far into one transaction, so that they share one sync to disk,
// while changes that arrive meanwhile queue for the next. Each caller returns only once the
// transaction holding its change is durable, or with the reason it is not (then nothing of that
// change is stored). A change much larger than others commits in a transaction of its own, so
// small writes never wait on it inside one. Once a transaction is committed the next may begin,
// while the first waits to be durable (a store that syncs commits of many connections together
// then shares one sync among them). Every durable transaction is handed on with the sequence
// number the store gave it to whoever tells the subscribers.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/TreeStorage.h"

namespace starlume::server {

class GroupCommit {
public:
    using Committed = std::function<void(std::uint64_t sequence, std::vector<SharedChange> changes)>;

    // `committed` runs after each durable transaction (not always in commit order).
    GroupCommit(TreeStorage& store, Committed committed) : store_(store), committed_(std::move(committed)) {}

    // Throws StorageFull when the disk (or the store's limit) has no room, StorageUnavailable
    // when the store cannot be reached, and another std::exception for other faults.
    void Commit(SharedChange change);

private:
    struct Waiter {
        SharedChange change;
        std::exception_ptr error;
        bool done = false;
        std::condition_variable wake;
    };

    // A committed transaction on its way to being durable.
    struct CommittedTransaction {
        std::unique_ptr<TreeStorage::Transaction> transaction;
        std::uint64_t sequence = 0;
        std::vector<Waiter*> waiters;
    };

    std::vector<Waiter*> TakeBatch();
    std::vector<CommittedTransaction> CommitBatch(const std::vector<Waiter*>& batch);
    CommittedTransaction CommitTogether(const std::vector<Waiter*>& batch);
    // Waits until it is durable and hands it on; a failure is every waiter's.
    void Finish(CommittedTransaction& committed);

    TreeStorage& store_;
    Committed committed_;
    std::mutex queueMutex_;
    std::deque<Waiter*> queue_; // the front is the one committing
};

} // namespace starlume::server
