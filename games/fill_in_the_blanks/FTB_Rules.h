#pragma once
// The rules of a Fill in the Blanks round that need no scene: names compared in one case, the
// letters of the tiles and the blanks revealed on easy.
#include <string>
#include <string_view>
#include <vector>

namespace starlume::games {

inline constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Names, tiles and blanks are compared upper-cased.
std::string UpperLetters(std::string_view name);
// The tiles of a round: the name's letters in order, then `tileCount` - length letters drawn
// from `alphabet` that the name does not hold (two may be the same). Never fewer tiles than the
// name has letters; fewer extras when the alphabet has no letter the name lacks.
std::string TileLetters(const std::string& upperName, int tileCount, std::string_view alphabet = kAlphabet);
// The positions revealed on easy: 0 and h more drawn from 1 .. length - 1, where h is 0 below
// 5 letters, 1 for 5 or 6 and 2 from 7 on.
std::vector<int> HintPositions(int nameLength);

} // namespace starlume::games
