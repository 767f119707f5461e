#pragma once
// Failed sign-ins per e-mail address: after a few, each further attempt is slowed; after more
// within the window, the address is refused for the lockout period.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace starlume::server {

struct SignInLimits {
    int slowAfter = 3;
    std::chrono::milliseconds slowDelay{1000};
    int refuseAfter = 10;
    std::chrono::milliseconds window{std::chrono::minutes(15)};
    std::chrono::milliseconds lockout{std::chrono::minutes(15)};
};

class SignInLimiter {
public:
    using Clock = std::chrono::steady_clock;
    enum class Verdict { Allow, Slow, Refuse };

    explicit SignInLimiter(SignInLimits limits) : limits_(limits) {}

    Verdict Check(const std::string& email, Clock::time_point now = Clock::now());
    void RecordFailure(const std::string& email, Clock::time_point now = Clock::now());
    void Forget(const std::string& email);
    const SignInLimits& Limits() const { return limits_; }

private:
    struct Record {
        int failures = 0;
        Clock::time_point firstFailure;
        Clock::time_point lockedUntil;
    };
    void DropStale(Clock::time_point now);

    SignInLimits limits_;
    std::mutex mutex_;
    std::unordered_map<std::string, Record> records_;
};

} // namespace starlume::server
