#pragma once
// The clue file of Guess the Planet, "PlanetDescriptions": for each planet number, for each
// difficulty (easy, medium, hard), a list of clues. Checked whole when it is read: a file that
// is missing, malformed, has too few planets, a difficulty with fewer clues than a round draws
// from, or a clue that is not a non-empty text, is refused with a reason.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace starlume::games {

struct ClueFile {
    static constexpr const char* kAssetName = "PlanetDescriptions.json";

    // clues[planet][difficulty] -> the clues.
    std::vector<std::array<std::vector<std::string>, 3>> clues;

    // `planets` planets must be there, each list with at least `cluesPerList` clues.
    static std::optional<ClueFile> FromJson(const nlohmann::json& document, int planets, int cluesPerList,
                                            std::string& error);
    // Reads and checks the packaged file.
    static std::optional<ClueFile> Load(int planets, int cluesPerList, std::string& error);
};

} // namespace starlume::games
