/*
 * Runs submitted tasks on a fixed set of threads, with a bounded queue and an optional short spin
 * before a thread goes to sleep. Submit queues a task, and each thread loops in Work, taking one
 * through SpinFor or after waiting on ready_. The mutex guards tasks_ and stopping_; queued_ and
 * spinners_ are atomics that let a spinning thread look for work without the lock.
 */
#include "server/http/WorkerPool.h"

namespace starlume::server::http {

WorkerPool::WorkerPool(std::size_t threads, std::size_t maxQueued, std::chrono::microseconds spin)
    : maxQueued_(maxQueued), spin_(spin) {
    threads_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() { Stop(); }

bool WorkerPool::Submit(Task task) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || tasks_.size() >= maxQueued_) return false;
        tasks_.push_back(std::move(task));
    }
    // Either a spinning thread sees the task counted, or this sees that none spins and wakes one.
    queued_.fetch_add(1);
    if (spinners_.load() == 0) ready_.notify_one();
    return true;
}

// Running tasks finish, while queued ones are discarded unrun. It must not be called from a task,
// as a thread cannot join itself.
void WorkerPool::Stop() {
    std::deque<Task> dropped;
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && threads_.empty()) return;
        stopping_ = true;
        // Swapped out so that the discarded tasks are destroyed without the mutex held.
        dropped.swap(tasks_);
    }
    ready_.notify_all();
    for (auto& thread : threads_)
        if (thread.joinable()) thread.join();
    threads_.clear();
}

bool WorkerPool::TryTake(Task& task) {
    std::lock_guard lock(mutex_);
    if (stopping_ || tasks_.empty()) return false;
    task = std::move(tasks_.front());
    tasks_.pop_front();
    queued_.fetch_sub(1);
    return true;
}

bool WorkerPool::SpinFor(Task& task) {
    if (spin_.count() <= 0) return false;
    // At most one thread spins; fetch_add returns the earlier count, so anything above 0 means the
    // place is taken.
    if (spinners_.fetch_add(1) > 0) {
        spinners_.fetch_sub(1); // another thread already looks
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + spin_;
    bool found = false;
    while (!found && std::chrono::steady_clock::now() < until)
        if (queued_.load(std::memory_order_relaxed) > 0) found = TryTake(task);
    spinners_.fetch_sub(1);
    // A task counted just as this stopped looking would otherwise wait for the next one.
    return found || (queued_.load() > 0 && TryTake(task));
}

void WorkerPool::Work() {
    while (true) {
        // Declared inside the loop so that what a finished task captured is released before the
        // thread waits again.
        Task task;
        if (!SpinFor(task)) {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
            if (stopping_) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
            queued_.fetch_sub(1);
        }
        task();
    }
}

} // namespace starlume::server::http
