#pragma once
// The world's random source, seedable, with the usual engine semantics: integer ranges exclude
// the maximum, float ranges include it. Each world has one (Shared()), seeded with a fixed value
// so that tests and scripted sessions repeat; the program seeds it from the clock at start-up.
#include <cstdint>
#include <random>

namespace sl {

class Random {
public:
    static constexpr std::uint32_t kDefaultSeed = 5489u;

    explicit Random(std::uint32_t seed = kDefaultSeed) : engine_(seed) {}
    void InitState(std::uint32_t seed) { engine_.seed(seed); }

    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A number in [minInclusive, maxInclusive] (the bounds may come in either order).
    float Range(float minInclusive, float maxInclusive);
    // A number in [0, 1].
    float value() { return Range(0.f, 1.f); }

    // The current world's source.
    static Random& Shared();

private:
    std::mt19937 engine_;
};

} // namespace sl
