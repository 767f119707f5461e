#include "games/guess_the_planet/GTP_DescriptionManager.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "games/hub/GameRandom.h"

namespace starlume::games {

void GTP_DescriptionManager::Start() { EnsureContent(); }

bool GTP_DescriptionManager::EnsureContent() {
    if (content) return true;
    if (!problem.empty()) return false;
    content = ClueFile::Load(planetCount, cluePool, problem);
    return content.has_value();
}

bool GTP_DescriptionManager::setDescription(int difficulty, int planet) {
    if (!EnsureContent() || planet < 0 || planet >= static_cast<int>(content->clues.size())) return false;
    const auto& clues =
        content->clues[static_cast<std::size_t>(planet)][static_cast<std::size_t>(std::clamp(difficulty, 0, 2))];
    const int pool = std::min(cluePool, static_cast<int>(clues.size()));
    std::string text;
    for (int index : DrawDistinct(kCluesPerRound, pool, {}, "the clues of a round"))
        text += clues[static_cast<std::size_t>(index)] + "\n\n";
    interval_speed = text.empty() ? interval_speed : duration / static_cast<float>(text.size());
    TypeText(text);
    return !text.empty();
}

void GTP_DescriptionManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, duration, cluePool, planetCount, problem);
    const bool loaded = content.has_value();
    in.Value("contentLoaded", loaded);
}

} // namespace starlume::games
