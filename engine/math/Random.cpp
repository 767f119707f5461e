#include "engine/math/Random.h"

#include <algorithm>

#include "engine/services/ServiceContext.h"

namespace sl {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float lo = std::min(minInclusive, maxInclusive), hi = std::max(minInclusive, maxInclusive);
    // Drawn over the closed interval: 24 random bits map evenly onto [0, 1].
    const float unit = static_cast<float>(engine_() >> 8) / static_cast<float>((1u << 24) - 1);
    return lo + (hi - lo) * unit;
}

Random& Random::Shared() { return SharedService<Random>(); }

} // namespace sl
