#pragma once
// Failed sign-ins, counted under three keys at once: the address from this client, the client
// across all addresses, and the address from all clients. Past a few free failures each key backs
// off: the next attempt must wait a delay that doubles with every further failure. While the
// failures are few the server sits the wait out (the attempt is slowed); beyond that, an attempt
// inside its wait is refused. An attempt counts as a failure from the moment it starts, so
// concurrent guesses see each other, and a success takes its count back. A slowed attempt waits the
// whole delay; a refused one is refused until the delay has passed since the last failure. Because a client's own
// failures weigh most, guesses from elsewhere cannot lock the owner out of an address; only a
// flood from many clients slows the address for everyone, and then by a short delay at most.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace starlume::server {

struct SignInLimits {
    // For the address from one client:
    int slowAfter = 3; // failures before attempts wait
    std::chrono::milliseconds slowDelay{1000}; // the first wait; it doubles with each failure
    int refuseAfter = 5; // from this many failures on, attempts inside their wait are refused
    std::chrono::milliseconds window{std::chrono::minutes(15)}; // failures older than this are forgotten
    std::chrono::milliseconds lockout{std::chrono::minutes(15)}; // the longest wait
    // For one client across every address, and for one address across every client:
    int clientFailures = 20;
    int addressFailures = 100;
    std::chrono::milliseconds addressLongestWait{std::chrono::minutes(1)};
};

class SignInLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit SignInLimiter(SignInLimits limits);

    struct Decision {
        bool refused = false;
        Clock::duration wait{}; // to sit out before checking the password
    };
    // Decides on an attempt for `email` from `client` and, unless refused, counts it as a failure.
    Decision Begin(const std::string& email, const std::string& client, Clock::time_point now = Clock::now());
    // The attempt begun for `email` from `client` had the right password.
    void Succeeded(const std::string& email, const std::string& client);
    // It had not: its wait counts from now, the end of the attempt.
    void Failed(const std::string& email, const std::string& client, Clock::time_point now = Clock::now());
    // The address's password changed: its failures no longer matter.
    void Forget(const std::string& email);

    const SignInLimits& Limits() const { return limits_; }

private:
    struct Policy {
        int freeFailures;
        int sitOutBelow;
        std::chrono::milliseconds firstWait;
        std::chrono::milliseconds longestWait;
    };
    struct Record {
        int failures = 0;
        Clock::time_point lastFailure;
    };
    Record& Fresh(const std::string& key, Clock::time_point now);
    void Prune(Clock::time_point now);

    SignInLimits limits_;
    Policy fromClient_;
    Policy ofClient_;
    Policy ofAddress_;
    std::mutex mutex_;
    std::unordered_map<std::string, Record> records_;
};

} // namespace starlume::server
