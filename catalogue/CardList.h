#pragma once
// The printed card set (assets/cards.json): one entry per body card, naming the record that
// carries the card's facts.
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/BodyKind.h"
#include "catalogue/LoadProblem.h"

namespace starlume {

class BodyCatalogue;

struct CardEntry {
    std::string name; // the body's objectName, exactly as its record spells it
    BodyKind kind = BodyKind::Planet;
    std::string record; // record file relative to the assets folder
};

struct CardListResult {
    std::vector<CardEntry> cards;
    std::vector<LoadProblem> problems;
};

// Bad entries (an unknown kind among them) are reported and left out; the others are kept in
// file order.
CardListResult LoadCardList(const std::filesystem::path& assetsFolder);

// One problem for every card whose record was not loaded, is of another kind than the card,
// or names another body.
std::vector<LoadProblem> CheckCardRecords(const BodyCatalogue& catalogue, const std::vector<CardEntry>& cards);

} // namespace starlume
