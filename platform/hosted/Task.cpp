#include "platform/hosted/Task.h"

#include "platform/hosted/FramePump.h"

namespace starlume::hosted {

bool TaskBase::isDone() const {
    // Whoever waits for a task keeps the services' frame work hooked to the current world, even
    // when the world was replaced since the task began.
    FramePump::Shared().EnsureAttached();
    return status_ != TaskStatus::Running;
}

void TaskBase::Fail(TaskError error) {
    if (status_ != TaskStatus::Running) return;
    error_ = std::move(error);
    Finish(TaskStatus::Failed);
}

void TaskBase::Cancel() {
    if (status_ != TaskStatus::Running) return;
    error_ = {"CANCELLED", "The request was cancelled"};
    Finish(TaskStatus::Cancelled);
}

void TaskBase::Finish(TaskStatus status) {
    status_ = status;
    RunContinuations();
}

}  // namespace starlume::hosted
