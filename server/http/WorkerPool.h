#pragma once
// A fixed set of threads that run request handlers, so that a handler which waits (for a commit
// to be durable, for a password hash) never holds up the connections' own threads.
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

    // At most `maxQueued` tasks wait for a thread; more are refused.
    WorkerPool(std::size_t threads, std::size_t maxQueued);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // False when the pool stops or its queue is full: the task will not run.
    bool Submit(Task task);
    // Runs nothing more that is queued, and waits for the tasks that are running.
    void Stop();

private:
    void Work();

    const std::size_t maxQueued_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Task> tasks_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace starlume::server::http
