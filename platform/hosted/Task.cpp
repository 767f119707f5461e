#include "platform/hosted/Task.h"

namespace starlume::hosted {

bool TaskBase::isDone() const { return status_ != TaskStatus::Running; }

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

} // namespace starlume::hosted
