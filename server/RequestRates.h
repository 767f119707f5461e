#pragma once
// How often a key (a client, an e-mail address) may do something: a bucket of tokens per key that
// refills at a steady rate. An action that needs several keys takes a token from each, or from
// none when any is empty.
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace starlume::server {

struct RateRule {
    double burst = 10; // tokens a fresh key has
    std::chrono::milliseconds refillEvery{1000}; // one token comes back this often
};

struct MailAndLookupLimits {
    // Password-reset mail: per address, and per client across addresses.
    RateRule mailPerAddress{3, std::chrono::minutes(20)};
    RateRule mailPerClient{10, std::chrono::minutes(6)};
    // E-mail lookups per client.
    RateRule lookupsPerClient{30, std::chrono::milliseconds(1000)};
};

class RequestRates {
public:
    using Clock = std::chrono::steady_clock;

    struct Need {
        std::string key;
        RateRule rule;
    };
    // Takes one token under every key, or none when any key has none left.
    bool Take(const std::vector<Need>& needs, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point updated;
    };
    double Refilled(Bucket& bucket, const RateRule& rule, Clock::time_point now);

    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

} // namespace starlume::server
