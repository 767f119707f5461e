#pragma once
// Stepwise routines: C++20 coroutines that a behaviour starts by name and that resume after a
// frame, a number of seconds, a condition, an async operation, a physics step or at the end of
// the frame.
//
//     sl::Routine IEDelayUnhide() {
//         co_await sl::WaitSeconds(0.3f);
//         ...
//     }
//     StartRoutine("IEDelayUnhide", IEDelayUnhide());
//
// A predicate that captures something with a destructor (a shared pointer, a string) goes into
// a named awaiter first (`auto until = sl::WaitUntil([req] {...}); co_await until;`): GCC 12
// destroys such a lambda twice when it is made inside the co_await expression itself.
//
// A routine runs synchronously up to its first co_await when started. Stopping by name stops
// every running instance of that name on that behaviour. A routine dies with its behaviour, and
// when the behaviour's object is deactivated.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace sl {

// Something that completes over several frames (scene loads, web requests).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const { return isDone() ? 1.f : 0.f; }
};

enum class YieldKind { None, NextFrame, Seconds, SecondsRealtime, Until, EndOfFrame, FixedStep, Async, Routine };

struct Yield {
    YieldKind kind = YieldKind::None;
    double duration = 0; // seconds, for the timed kinds
    double until = 0; // resolved when the routine suspends
    std::function<bool()> predicate;
    std::shared_ptr<const AsyncOperation> operation;
    std::uint64_t routineId = 0;
    // Where the routine suspended, so that it never resumes in the phase that set the wait.
    std::int64_t frame = 0;
    std::int64_t fixedStep = 0;
    bool duringEndOfFrame = false;
};

class Routine {
public:
    struct promise_type {
        Yield yield;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Fills in the time and frame at which a routine suspends (implemented by the world).
void ResolveYield(Yield& y);

struct YieldAwaiter {
    Yield y;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        ResolveYield(y);
        h.promise().yield = std::move(y);
    }
    void await_resume() const noexcept {}
};

// Id of a started routine, for waiting on it from another routine.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

inline YieldAwaiter NextFrame() { return {Yield{YieldKind::NextFrame}}; }
inline YieldAwaiter WaitSeconds(double s) { return {Yield{YieldKind::Seconds, s}}; }
inline YieldAwaiter WaitSecondsRealtime(double s) { return {Yield{YieldKind::SecondsRealtime, s}}; }
inline YieldAwaiter WaitUntil(std::function<bool()> predicate) {
    Yield y{YieldKind::Until};
    y.predicate = std::move(predicate);
    return {std::move(y)};
}
inline YieldAwaiter WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}
inline YieldAwaiter WaitEndOfFrame() { return {Yield{YieldKind::EndOfFrame}}; }
inline YieldAwaiter WaitFixedStep() { return {Yield{YieldKind::FixedStep}}; }
inline YieldAwaiter WaitFor(std::shared_ptr<const AsyncOperation> op) {
    Yield y{YieldKind::Async};
    y.operation = std::move(op);
    return {std::move(y)};
}
inline YieldAwaiter WaitFor(RoutineId id) {
    Yield y{YieldKind::Routine};
    y.routineId = id.value;
    return {std::move(y)};
}

} // namespace sl
