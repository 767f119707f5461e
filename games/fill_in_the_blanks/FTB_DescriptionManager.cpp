/*
 * Picks a planet's description by its number and passes it to the inherited typing.
 */
#include "games/fill_in_the_blanks/FTB_DescriptionManager.h"

#include "engine/core/Fields.h"

namespace starlume::games {

bool FTB_DescriptionManager::SetDescription(int planet) {
    // Valid numbers run from 0 to size - 1, so an empty list refuses every planet.
    if (planet < 0 || planet >= static_cast<int>(descriptions.size())) {
        TypeText("");
        return false;
    }
    TypeText(descriptions[static_cast<std::size_t>(planet)]);
    return true;
}

void FTB_DescriptionManager::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, descriptions);
}

} // namespace starlume::games
