#pragma once
// Draws of the quiz games, all from the world's one random source so that a seeded session plays
// the same games again. Distinct draws shuffle what is available instead of redrawing, so they
// end whatever is asked: a request for more than there is gets all there is, and says so in the
// log.
#include <span>
#include <utility>
#include <vector>

#include "engine/math/Random.h"

namespace starlume::games {

// Shuffles in place: each index from the first is swapped with one drawn from it to the last.
template <class T> void Shuffle(std::vector<T>& items) {
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) {
        const int j = sl::Random::Shared().Range(i, n);
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
    }
}

// `count` distinct numbers of 0 .. available - 1 that are not in `excluded`, in random order;
// fewer (all that remain) when there are not that many, logged with `what`.
std::vector<int> DrawDistinct(int count, int available, std::span<const int> excluded, const char* what);

} // namespace starlume::games
