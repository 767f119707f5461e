#include "server/SignInLimiter.h"

namespace starlume::server {
namespace {

constexpr std::size_t kPruneAbove = 10000;

} // namespace

SignInLimiter::Verdict SignInLimiter::Check(const std::string& email, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    auto it = records_.find(email);
    if (it == records_.end()) return Verdict::Allow;
    Record& record = it->second;
    if (now < record.lockedUntil) return Verdict::Refuse;
    if (now - record.firstFailure >= limits_.window || record.failures >= limits_.refuseAfter) {
        records_.erase(it); // the window or the lockout has passed
        return Verdict::Allow;
    }
    return record.failures >= limits_.slowAfter ? Verdict::Slow : Verdict::Allow;
}

void SignInLimiter::RecordFailure(const std::string& email, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (records_.size() > kPruneAbove) DropStale(now);
    Record& record = records_[email];
    if (record.failures == 0 || now - record.firstFailure >= limits_.window) record = {0, now, {}};
    if (++record.failures >= limits_.refuseAfter) record.lockedUntil = now + limits_.lockout;
}

void SignInLimiter::Forget(const std::string& email) {
    std::lock_guard lock(mutex_);
    records_.erase(email);
}

void SignInLimiter::DropStale(Clock::time_point now) {
    std::erase_if(records_, [&](const auto& entry) {
        return now >= entry.second.lockedUntil && now - entry.second.firstFailure >= limits_.window;
    });
}

} // namespace starlume::server
