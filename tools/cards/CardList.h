#pragma once
// The body cards listed by the content's cards.json: [{"name": ..., "kind": ..., "record": ...}].
#include "platform/tracking/camera/KitResult.h"

#include <filesystem>
#include <string>
#include <vector>

namespace starlume::cards {

struct CardEntry {
    std::string name;
    std::string kind; // planet, sun, moon, probe, star, exoplanet, galaxy, comet, asteroid
    std::string record;
};

// Fails on unreadable or malformed JSON, an entry without a name, or a name listed twice.
tracking::camera::KitResult ParseCardList(const std::string& json, std::vector<CardEntry>& cards);
tracking::camera::KitResult ReadCardList(const std::filesystem::path& file, std::vector<CardEntry>& cards);

// The list grown to `count` cards with generated ones ("Card 0064", ...) whose kinds take turns, for
// printing and tracking tests at scale; a longer list is cut to `count`. Every generated card has
// a design of its own, since designs are seeded from the name.
std::vector<CardEntry> ExtendCardList(std::vector<CardEntry> cards, std::size_t count);

// A file name for the card: letters, digits, '-' and '_' kept, everything else '_' (so a name
// can never leave the output folder).
std::string CardFileStem(const std::string& name);

} // namespace starlume::cards
