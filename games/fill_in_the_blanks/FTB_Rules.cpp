#include "games/fill_in_the_blanks/FTB_Rules.h"

#include <cctype>

#include "engine/math/Random.h"
#include "engine/services/Log.h"
#include "games/hub/GameRandom.h"

namespace starlume::games {

std::string UpperLetters(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return out;
}

std::string TileLetters(const std::string& upperName, int tileCount, std::string_view alphabet) {
    std::string tiles = upperName;
    std::string pool;
    for (char c : alphabet) {
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upperName.find(upper) == std::string::npos && pool.find(upper) == std::string::npos) pool.push_back(upper);
    }
    const int extra = tileCount - static_cast<int>(upperName.size());
    if (extra > 0 && pool.empty()) sl::log::Warn("games: no letter is left for the extra tiles of {}", upperName);
    for (int i = 0; i < extra && !pool.empty(); ++i)
        tiles.push_back(pool[static_cast<std::size_t>(sl::Random::Shared().Range(0, static_cast<int>(pool.size())))]);
    return tiles;
}

std::vector<int> HintPositions(int nameLength) {
    if (nameLength <= 0) return {};
    const int more = nameLength < 5 ? 0 : nameLength < 7 ? 1 : 2;
    std::vector<int> positions{0};
    const int excluded[] = {0};
    for (int p : DrawDistinct(more, nameLength, excluded, "the easy hints")) positions.push_back(p);
    return positions;
}

} // namespace starlume::games
