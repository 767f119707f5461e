#pragma once
// Child keys for POST: 20 characters, 8 encoding the time in milliseconds and 12 random, drawn
// from an alphabet in ASCII order so that keys sort by creation time. Keys made in the same
// millisecond increment the random part, so they stay unique and ordered.
#include <array>
#include <cstdint>
#include <mutex>
#include <string>

namespace starlume::server {

class PushKeyGenerator {
public:
    std::string Next();
    std::string NextAt(std::int64_t millisecondsSinceEpoch);

private:
    std::mutex mutex_;
    std::int64_t lastTime_ = -1;
    std::array<int, 12> lastRandom_{};
};

}  // namespace starlume::server
