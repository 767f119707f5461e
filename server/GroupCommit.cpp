#include "server/GroupCommit.h"

#include <spdlog/spdlog.h>

#include "server/Database.h"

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
    self.wake.wait(lock, [&] { return self.done || queue_.front() == &self; });
    if (!self.done) {
        // First in line: commit what is queued, this change first.
        std::vector<Waiter*> batch = TakeBatch();
        lock.unlock();
        CommitBatch(batch);
        lock.lock();
        for (std::size_t i = 0; i < batch.size(); ++i) {
            queue_.pop_front();
            batch[i]->done = true;
            if (batch[i] != &self) batch[i]->wake.notify_one();
        }
        if (!queue_.empty()) queue_.front()->wake.notify_one();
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

void GroupCommit::CommitTogether(const std::vector<Waiter*>& batch) {
    auto transaction = store_.Begin();
    std::vector<SharedChange> changes;
    for (Waiter* waiter : batch) {
        transaction.Apply(waiter->change->writes);
        changes.push_back(waiter->change);
    }
    std::uint64_t sequence = 0;
    {
        std::lock_guard state(stateMutex_);
        transaction.Commit();
        sequence = ++sequence_;
    }
    try {
        committed_(sequence, std::move(changes));
    } catch (const std::exception& error) {
        // The transaction is durable whatever happens to its news.
        spdlog::error("telling subscribers of commit {} failed: {}", sequence, error.what());
    }
}

void GroupCommit::CommitBatch(const std::vector<Waiter*>& batch) {
    try {
        CommitTogether(batch);
        return;
    } catch (...) {
        if (batch.size() == 1) {
            batch.front()->error = std::current_exception();
            return;
        }
    }
    // Something failed: each change on its own, so that each gets its own outcome.
    for (Waiter* waiter : batch) {
        try {
            CommitTogether({waiter});
        } catch (...) {
            waiter->error = std::current_exception();
        }
    }
}

void GroupCommit::AtCommittedState(const std::function<void(std::uint64_t)>& visit) {
    std::lock_guard state(stateMutex_);
    visit(sequence_);
}

} // namespace starlume::server
