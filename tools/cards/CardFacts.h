#pragma once
// What a card shows of its body besides its name, from the content: how the body looks (the
// menu scene's looks data, assets/scenes/main-menu.json: a shape model, a surface map or a
// picture, rings) and a line of key figures from its record.
#include <filesystem>
#include <optional>
#include <string>

#include "tools/cards/CardList.h"

namespace starlume::cards {

struct CardFacts {
    std::optional<std::string> model, surface, picture, rings; // names as the looks data gives them
    std::string figures; // "Radius 6,371 km | Tilt 23.4 deg"; printable ASCII only
    double kelvin = 0; // a star's surface temperature, when its record gives one
    double tilt = 0; // a planet's axial tilt, degrees
};

// The facts of one card; what cannot be read is left empty.
CardFacts ReadCardFacts(const CardEntry& card, const std::filesystem::path& assetsDir);

} // namespace starlume::cards
