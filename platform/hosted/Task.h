#pragma once
// The asynchronous results of the hosted services. A task ends once, completed (with a result),
// cancelled or failed (with an error code such as "EMAIL_EXISTS" or "NETWORK_ERROR" and a
// message), always on the main thread, where the services finish their work at the start of a
// frame. A task is an sl::AsyncOperation, so a routine can wait for it:
//
//     auto signIn = auth.SignInWithEmailAndPassword(email, password);
//     co_await sl::WaitFor(signIn);
//     if (signIn->isFailed()) ... signIn->error().code ...
//
// or a continuation can be given, which runs on the main thread when the task ends.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace starlume::hosted {

enum class TaskStatus { Running, Completed, Cancelled, Failed };

struct TaskError {
    std::string code;
    std::string message;
};

// The result of a task that only reports how it ended.
struct NoResult {};

class TaskBase : public sl::AsyncOperation {
public:
    bool isDone() const override;
    TaskStatus status() const { return status_; }
    bool isCompleted() const { return status_ == TaskStatus::Completed; }
    bool isCancelled() const { return status_ == TaskStatus::Cancelled; }
    bool isFailed() const { return status_ == TaskStatus::Failed; }
    // Set for failed and cancelled tasks.
    const TaskError& error() const { return error_; }

    // Ending a task, for the service that made it; only the first outcome counts.
    void Fail(TaskError error);
    void Cancel();

protected:
    void Finish(TaskStatus status);
    virtual void RunContinuations() = 0;

private:
    TaskStatus status_ = TaskStatus::Running;
    TaskError error_;
};

template <typename T> class Task final : public TaskBase {
public:
    using Continuation = std::function<void(const Task&)>;

    // Meaningful once the task completed.
    const T& result() const { return result_; }

    // Runs `next` when the task ends, or at once when it already has.
    void ContinueWith(Continuation next) {
        if (isDone()) return next(*this);
        continuations_.push_back(std::move(next));
    }

    void Complete(T value) {
        if (isDone()) return;
        result_ = std::move(value);
        Finish(TaskStatus::Completed);
    }

private:
    void RunContinuations() override {
        auto continuations = std::move(continuations_);
        continuations_.clear();
        for (auto& next : continuations) next(*this);
    }

    T result_{};
    std::vector<Continuation> continuations_;
};

template <typename T> using TaskPtr = std::shared_ptr<Task<T>>;

template <typename T> TaskPtr<T> MakeTask() { return std::make_shared<Task<T>>(); }

template <typename T> TaskPtr<T> FailedTask(TaskError error) {
    auto task = MakeTask<T>();
    task->Fail(std::move(error));
    return task;
}

} // namespace starlume::hosted
