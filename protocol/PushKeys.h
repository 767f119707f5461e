#pragma once
// Keys for new children that sort in the order they were made: 20 characters, 8 encoding the
// time in milliseconds and 12 random, drawn from an alphabet whose byte order is its value order.
// Keys made in the same millisecond, or after the clock stepped back, add one to the previous
// key's random part, so they stay unique and ordered.
#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace starlume::protocol {

class PushKeyGenerator {
public:
    // `randomBits` gives 32 uniformly random bits; it is called under the generator's lock.
    explicit PushKeyGenerator(std::function<std::uint32_t()> randomBits);
    // Random bits from a generator seeded by the system's random device.
    PushKeyGenerator();

    std::string Next();
    std::string NextAt(std::int64_t millisecondsSinceEpoch);

private:
    std::function<std::uint32_t()> randomBits_;
    std::mutex mutex_;
    std::int64_t lastTime_ = -1;
    std::array<int, 12> lastRandom_{};
};

} // namespace starlume::protocol
