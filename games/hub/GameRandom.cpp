/*
 * Lists the allowed numbers, shuffles them and keeps the front of the list. With 5 available and 1
 * and 3 excluded the pool is 0, 2 and 4: a count of 2 keeps two of them, a count of 4 gets all
 * three and a warning.
 */
#include "games/hub/GameRandom.h"

#include <algorithm>

#include "engine/services/Log.h"

namespace starlume::games {

std::vector<int> DrawDistinct(int count, int available, std::span<const int> excluded, const char* what) {
    std::vector<int> pool;
    pool.reserve(static_cast<std::size_t>(std::max(available, 0)));
    for (int i = 0; i < available; ++i)
        if (std::find(excluded.begin(), excluded.end(), i) == excluded.end()) pool.push_back(i);
    Shuffle(pool);
    // A negative count is treated as zero and gives an empty list.
    const int wanted = std::max(count, 0);
    if (wanted > static_cast<int>(pool.size()))
        sl::log::Warn("games: {} asked for {} distinct picks but only {} are available; using {}", what, wanted,
                      pool.size(), pool.size());
    pool.resize(std::min(pool.size(), static_cast<std::size_t>(wanted)));
    return pool;
}

} // namespace starlume::games
