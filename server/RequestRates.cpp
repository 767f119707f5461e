#include "server/RequestRates.h"

#include <algorithm>

namespace starlume::server {
namespace {

constexpr std::size_t kPruneAbove = 100000;

} // namespace

double RequestRates::Refilled(Bucket& bucket, const RateRule& rule, Clock::time_point now) {
    double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
    double perSecond = 1.0 / std::chrono::duration<double>(rule.refillEvery).count();
    bucket.tokens = std::min(rule.burst, bucket.tokens + elapsed * perSecond);
    bucket.updated = now;
    return bucket.tokens;
}

bool RequestRates::Take(const std::vector<Need>& needs, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (buckets_.size() > kPruneAbove) {
        // Full buckets carry no information: drop them; if that is not enough, start afresh.
        std::erase_if(buckets_, [&](auto& entry) {
            return entry.second.tokens >= 1 && now - entry.second.updated > std::chrono::hours(1);
        });
        if (buckets_.size() > kPruneAbove) buckets_.clear();
    }
    std::vector<Bucket*> taken;
    for (const auto& need : needs) {
        auto [it, added] = buckets_.try_emplace(need.key);
        if (added) it->second = {need.rule.burst, now};
        if (Refilled(it->second, need.rule, now) < 1) return false;
        taken.push_back(&it->second);
    }
    for (auto* bucket : taken) bucket->tokens -= 1;
    return true;
}

} // namespace starlume::server
