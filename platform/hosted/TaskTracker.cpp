#include "platform/hosted/TaskTracker.h"

#include <algorithm>

namespace starlume::hosted {

void TaskTracker::Track(const std::shared_ptr<TaskBase>& task) {
    std::erase_if(tasks_, [](const std::weak_ptr<TaskBase>& t) {
        auto live = t.lock();
        return !live || live->status() != TaskStatus::Running;
    });
    tasks_.push_back(task);
}

void TaskTracker::CancelAll() {
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& weak : tasks)
        if (auto task = weak.lock()) task->Cancel();
}

} // namespace starlume::hosted
