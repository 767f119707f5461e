#include "games/guess_the_planet/ClueFile.h"

#include "games/guess_the_planet/JSONService.h"

namespace starlume::games {

std::optional<ClueFile> ClueFile::FromJson(const nlohmann::json& document, int planets, int cluesPerList,
                                           std::string& error) {
    auto list = document.is_object() ? document.find("planets") : document.end();
    if (!document.is_object() || list == document.end() || !list->is_array()) {
        error = "it has no list \"planets\"";
        return std::nullopt;
    }
    if (static_cast<int>(list->size()) < planets) {
        error = "it has clues for " + std::to_string(list->size()) + " planets, not " + std::to_string(planets);
        return std::nullopt;
    }
    ClueFile file;
    for (int p = 0; p < planets; ++p) {
        const nlohmann::json& planet = (*list)[static_cast<std::size_t>(p)];
        auto levels = planet.is_object() ? planet.find("difficulty") : planet.end();
        const std::string where = "planet " + std::to_string(p);
        if (!planet.is_object() || levels == planet.end() || !levels->is_array() || levels->size() < 3) {
            error = where + " has no list \"difficulty\" of three clue lists";
            return std::nullopt;
        }
        auto& entry = file.clues.emplace_back();
        for (std::size_t d = 0; d < 3; ++d) {
            const nlohmann::json& clues = (*levels)[d];
            const std::string at = where + ", difficulty " + std::to_string(d);
            if (!clues.is_array() || static_cast<int>(clues.size()) < cluesPerList) {
                error = at + " has fewer than " + std::to_string(cluesPerList) + " clues";
                return std::nullopt;
            }
            for (const nlohmann::json& clue : clues) {
                if (!clue.is_string() || clue.get_ref<const std::string&>().empty()) {
                    error = at + " has a clue that is not a text";
                    return std::nullopt;
                }
                entry[d].push_back(clue.get<std::string>());
            }
        }
    }
    return file;
}

std::optional<ClueFile> ClueFile::Load(int planets, int cluesPerList, std::string& error) {
    auto document = JSONService::instance().ParseAsset(kAssetName, error);
    if (!document) return std::nullopt;
    return FromJson(*document, planets, cluesPerList, error);
}

} // namespace starlume::games
