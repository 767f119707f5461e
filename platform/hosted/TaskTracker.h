#pragma once
// The tasks a service has handed out and not yet ended, so that the service can cancel them
// when it goes away instead of leaving their waiters hanging.
#include <memory>
#include <vector>

#include "platform/hosted/Task.h"

namespace starlume::hosted {

class TaskTracker {
public:
    void Track(const std::shared_ptr<TaskBase>& task);
    // Cancels every tracked task that is still running.
    void CancelAll();

private:
    std::vector<std::weak_ptr<TaskBase>> tasks_;
};

} // namespace starlume::hosted
