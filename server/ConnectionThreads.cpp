#include "server/ConnectionThreads.h"

namespace starlume::server {

ConnectionThreads::~ConnectionThreads() { shutdown(); }

void ConnectionThreads::JoinFinished() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->done) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

void ConnectionThreads::enqueue(std::function<void()> task) {
    std::unique_lock lock(mutex_);
    JoinFinished();
    changed_.wait(lock, [&] {
        JoinFinished();
        return shuttingDown_ || workers_.size() < maxThreads_;
    });
    if (shuttingDown_) return; // the task owns only the socket, which it closes when destroyed
    Worker& worker = workers_.emplace_back();
    worker.thread = std::thread([this, &worker, task = std::move(task)] {
        task();
        std::lock_guard done(mutex_);
        worker.done = true;
        changed_.notify_all();
    });
}

void ConnectionThreads::shutdown() {
    std::list<Worker> remaining;
    {
        std::lock_guard lock(mutex_);
        shuttingDown_ = true;
        changed_.notify_all();
        remaining.splice(remaining.end(), workers_);
    }
    for (auto& worker : remaining) worker.thread.join();
}

} // namespace starlume::server
