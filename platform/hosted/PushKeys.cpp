#include "platform/hosted/PushKeys.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <random>

namespace starlume::hosted {
namespace {

constexpr char kAlphabet[] = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";

struct Generator {
    std::mutex mutex;
    std::mt19937_64 random{std::random_device{}()};
    std::int64_t lastTime = -1;
    std::array<int, 12> lastRandom{};
};

}  // namespace

std::string NewPushKey() {
    static Generator generator;
    std::lock_guard lock(generator.mutex);
    std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    if (now < generator.lastTime) now = generator.lastTime;  // the clock stepped back
    if (now == generator.lastTime) {
        // Same millisecond: the next key is the previous one plus one in its random part.
        int i = 11;
        while (i >= 0 && generator.lastRandom[static_cast<std::size_t>(i)] == 63)
            generator.lastRandom[static_cast<std::size_t>(i--)] = 0;
        if (i >= 0) ++generator.lastRandom[static_cast<std::size_t>(i)];
    } else {
        std::uniform_int_distribution<int> digit(0, 63);
        for (auto& d : generator.lastRandom) d = digit(generator.random);
    }
    generator.lastTime = now;

    std::string key(20, '-');
    std::int64_t time = now;
    for (int i = 7; i >= 0; --i) {
        key[static_cast<std::size_t>(i)] = kAlphabet[time % 64];
        time /= 64;
    }
    for (std::size_t i = 0; i < 12; ++i) key[8 + i] = kAlphabet[generator.lastRandom[i]];
    return key;
}

}  // namespace starlume::hosted
