#pragma once
// A fixed set of threads that run request handlers, so that a handler which waits (for a commit
// to be durable, for a password hash) never holds up the connections' own threads. Being woken
// costs a thread far more than a round trip on loopback, so after a task one thread at a time
// keeps looking for the next one for a short while before it sleeps.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace starlume::server::http {

class WorkerPool {
public:
    using Task = std::function<void()>;

    // At most `maxQueued` tasks wait for a thread; more are refused. After a task, a thread looks
    // for the next one for `spin` before it sleeps.
    WorkerPool(std::size_t threads, std::size_t maxQueued, std::chrono::microseconds spin = {});
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // False when the pool stops or its queue is full: the task will not run.
    bool Submit(Task task);
    // Runs nothing more that is queued, and waits for the tasks that are running.
    void Stop();

private:
    void Work();
    // Takes the next task if there is one.
    bool TryTake(Task& task);
    // Looks for a task for a while; false when none came.
    bool SpinFor(Task& task);

    const std::size_t maxQueued_;
    const std::chrono::microseconds spin_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Task> tasks_;
    std::atomic<long> queued_{0};
    std::atomic<int> spinners_{0};
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace starlume::server::http
