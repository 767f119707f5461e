#include "protocol/PushKeys.h"

#include <chrono>
#include <random>

namespace starlume::protocol {
namespace {

constexpr char kAlphabet[] = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";

} // namespace

PushKeyGenerator::PushKeyGenerator(std::function<std::uint32_t()> randomBits) : randomBits_(std::move(randomBits)) {}

PushKeyGenerator::PushKeyGenerator()
    : PushKeyGenerator(
          [engine = std::mt19937(std::random_device{}())]() mutable { return static_cast<std::uint32_t>(engine()); }) {}

std::string PushKeyGenerator::Next() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return NextAt(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::string PushKeyGenerator::NextAt(std::int64_t millisecondsSinceEpoch) {
    std::lock_guard lock(mutex_);
    // A clock that steps back keeps the previous time so keys never sort before older ones.
    if (millisecondsSinceEpoch <= lastTime_) {
        int i = 11;
        while (i >= 0 && lastRandom_[static_cast<std::size_t>(i)] == 63) lastRandom_[static_cast<std::size_t>(i--)] = 0;
        if (i >= 0) ++lastRandom_[static_cast<std::size_t>(i)];
        else ++lastTime_;
    } else {
        lastTime_ = millisecondsSinceEpoch;
        for (auto& digit : lastRandom_) digit = static_cast<int>(randomBits_() % 64);
    }
    std::string key(20, '-');
    std::int64_t time = lastTime_;
    for (int i = 7; i >= 0; --i) {
        key[static_cast<std::size_t>(i)] = kAlphabet[time % 64];
        time /= 64;
    }
    for (std::size_t i = 0; i < 12; ++i) key[8 + i] = kAlphabet[lastRandom_[i]];
    return key;
}

} // namespace starlume::protocol
