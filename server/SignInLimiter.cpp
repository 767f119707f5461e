#include "server/SignInLimiter.h"

#include <algorithm>

namespace starlume::server {
namespace {

constexpr std::size_t kPruneAbove = 100000;

std::string AddressFromClient(const std::string& email, const std::string& client) {
    return "a:" + email + "\n" + client;
}
std::string OfClient(const std::string& client) { return "c:" + client; }
std::string OfAddress(const std::string& email) { return "e:" + email; }

} // namespace

SignInLimiter::SignInLimiter(SignInLimits limits)
    : limits_(limits), fromClient_{limits.slowAfter, limits.refuseAfter, limits.slowDelay, limits.lockout},
      ofClient_{limits.clientFailures, limits.clientFailures, limits.slowDelay, limits.lockout},
      ofAddress_{limits.addressFailures, limits.addressFailures, limits.slowDelay, limits.addressLongestWait} {}

SignInLimiter::Record& SignInLimiter::Fresh(const std::string& key, Clock::time_point now) {
    Record& record = records_[key];
    if (record.failures > 0 && now - record.lastFailure >= limits_.window) record = {};
    return record;
}

void SignInLimiter::Prune(Clock::time_point now) {
    std::erase_if(records_, [&](const auto& entry) { return now - entry.second.lastFailure >= limits_.window; });
    // Still too many (a flood of distinct keys): start afresh rather than grow without end.
    if (records_.size() > kPruneAbove) records_.clear();
}

SignInLimiter::Decision SignInLimiter::Begin(const std::string& email, const std::string& client,
                                             Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (records_.size() > kPruneAbove) Prune(now);
    const std::pair<std::string, const Policy*> keys[] = {
        {AddressFromClient(email, client), &fromClient_},
        {OfClient(client), &ofClient_},
        {OfAddress(email), &ofAddress_},
    };
    Decision decision;
    for (const auto& [key, policy] : keys) {
        const Record& record = Fresh(key, now);
        if (record.failures < policy->freeFailures) continue;
        int doublings = std::min(record.failures - policy->freeFailures, 30);
        auto wait = std::min<std::chrono::milliseconds>(policy->firstWait * (1LL << doublings), policy->longestWait);
        if (record.failures < policy->sitOutBelow) {
            // Still few failures: the attempt is slowed by the whole wait, however long ago the last one was.
            decision.wait = std::max<Clock::duration>(decision.wait, wait);
        } else if (now < record.lastFailure + wait) {
            decision.refused = true;
            return decision;
        }
    }
    for (const auto& [key, policy] : keys) {
        Record& record = records_[key];
        ++record.failures;
        record.lastFailure = now + decision.wait;
    }
    return decision;
}

void SignInLimiter::Succeeded(const std::string& email, const std::string& client) {
    std::lock_guard lock(mutex_);
    records_.erase(AddressFromClient(email, client));
    records_.erase(OfAddress(email));
    auto it = records_.find(OfClient(client));
    if (it != records_.end() && --it->second.failures <= 0) records_.erase(it);
}

void SignInLimiter::Failed(const std::string& email, const std::string& client, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    for (const auto& key : {AddressFromClient(email, client), OfClient(client), OfAddress(email)}) {
        auto it = records_.find(key);
        if (it != records_.end()) it->second.lastFailure = std::max(it->second.lastFailure, now);
    }
}

void SignInLimiter::Forget(const std::string& email) {
    std::lock_guard lock(mutex_);
    records_.erase(OfAddress(email));
    std::erase_if(records_, [&](const auto& entry) { return entry.first.starts_with("a:" + email + "\n"); });
}

} // namespace starlume::server
