#pragma once
// Delays between reconnection attempts: the first delay, doubled after every failed attempt up
// to a ceiling, and back to the first once an attempt succeeded.
#include <chrono>

namespace starlume::hosted {

class Backoff {
public:
    Backoff(std::chrono::milliseconds initial, std::chrono::milliseconds ceiling)
        : initial_(initial), ceiling_(ceiling), next_(initial) {}

    // The delay before the next attempt; the one after it is twice as long.
    std::chrono::milliseconds Next();
    void Reset() { next_ = initial_; }

private:
    std::chrono::milliseconds initial_;
    std::chrono::milliseconds ceiling_;
    std::chrono::milliseconds next_;
};

} // namespace starlume::hosted
