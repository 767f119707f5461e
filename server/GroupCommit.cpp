#include "server/GroupCommit.h"

#include <spdlog/spdlog.h>

#include "server/PreparedChange.h"

namespace starlume::server {
namespace {

constexpr std::size_t kMaxChangesPerCommit = 1000;
// A change with rows beyond this commits alone, and a batch stops growing past it.
constexpr std::size_t kMaxBytesPerCommit = 1024 * 1024;

std::size_t RowBytes(const PreparedChange& change) {
    std::size_t bytes = 0;
    for (const auto& write : change.writes) bytes += write.rowBytes;
    return bytes;
}

} // namespace

void GroupCommit::Commit(SharedChange change) {
    Waiter self{std::move(change)};
    std::unique_lock lock(queueMutex_);
    queue_.push_back(&self);
    self.wake.wait(lock, [&] { return self.done || (!queue_.empty() && queue_.front() == &self); });
    if (!self.done) {
        // First in line: commit what is queued, this change first.
        std::vector<Waiter*> batch = TakeBatch();
        lock.unlock();
        std::vector<CommittedTransaction> committed = CommitBatch(batch);
        lock.lock();
        for (std::size_t i = 0; i < batch.size(); ++i) queue_.pop_front();
        if (!queue_.empty()) queue_.front()->wake.notify_one();
        lock.unlock();
        for (auto& transaction : committed) Finish(transaction);
        committed.clear();
        lock.lock();
        for (Waiter* waiter : batch) {
            waiter->done = true;
            if (waiter != &self) waiter->wake.notify_one();
        }
    }
    lock.unlock();
    if (self.error) std::rethrow_exception(self.error);
}

std::vector<GroupCommit::Waiter*> GroupCommit::TakeBatch() {
    std::vector<Waiter*> batch;
    std::size_t bytes = 0;
    for (Waiter* waiter : queue_) {
        std::size_t size = RowBytes(*waiter->change);
        if (!batch.empty() && (batch.size() >= kMaxChangesPerCommit || bytes + size > kMaxBytesPerCommit)) break;
        batch.push_back(waiter);
        bytes += size;
    }
    return batch;
}

GroupCommit::CommittedTransaction GroupCommit::CommitTogether(const std::vector<Waiter*>& batch) {
    auto transaction = store_.Begin();
    for (Waiter* waiter : batch) transaction->Apply(waiter->change);
    std::uint64_t sequence = transaction->Commit();
    return {std::move(transaction), sequence, batch};
}

void GroupCommit::Finish(CommittedTransaction& committed) {
    try {
        committed.transaction->AwaitDurable();
    } catch (...) {
        for (Waiter* waiter : committed.waiters) waiter->error = std::current_exception();
        return;
    }
    std::vector<SharedChange> changes;
    for (Waiter* waiter : committed.waiters) changes.push_back(waiter->change);
    try {
        committed_(committed.sequence, std::move(changes));
    } catch (const std::exception& error) {
        // The transaction is durable whatever happens to its news.
        spdlog::error("telling subscribers of commit {} failed: {}", committed.sequence, error.what());
    }
}

std::vector<GroupCommit::CommittedTransaction> GroupCommit::CommitBatch(const std::vector<Waiter*>& batch) {
    std::vector<CommittedTransaction> committed;
    try {
        committed.push_back(CommitTogether(batch));
        return committed;
    } catch (...) {
        if (batch.size() == 1) {
            batch.front()->error = std::current_exception();
            return committed;
        }
    }
    // Something failed: each change on its own, so that each gets its own outcome.
    for (Waiter* waiter : batch) {
        try {
            committed.push_back(CommitTogether({waiter}));
        } catch (...) {
            waiter->error = std::current_exception();
        }
    }
    return committed;
}

} // namespace starlume::server
