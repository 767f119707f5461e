// starlume-cards: generates the card designs, printable sheets and tracker dataset from the
// content's card list.
#include "tools/cards/CardKit.h"
#include "tools/cards/CardList.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

std::string DefaultCardList() {
    if (const char* assets = std::getenv("STARLUME_ASSETS"); assets && *assets)
        return std::string(assets) + "/cards.json";
    return STARLUME_DEFAULT_CARD_LIST;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Generates the printable body cards and their tracker dataset"};
    std::string out;
    std::string cardList = DefaultCardList();
    bool noSheets = false;
    std::size_t count = 0;
    app.add_option("--out", out, "Output folder (cards/, sheets/, dataset/)")->required();
    app.add_option("--cards", cardList, "The card list (cards.json)");
    app.add_flag("--no-sheets", noSheets, "Skip the A4 sheets");
    app.add_option("--count", count,
                   "Exactly this many cards: the list's first ones, then generated ones (a scale test)")
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    std::vector<starlume::cards::CardEntry> cards;
    if (auto r = starlume::cards::ReadCardList(cardList, cards); !r) {
        std::cerr << "starlume-cards: " << r.message << '\n';
        return 1;
    }
    if (count > 0) cards = starlume::cards::ExtendCardList(std::move(cards), count);
    starlume::cards::CardKitOptions options;
    options.sheets = !noSheets;
    options.assetsDir = std::filesystem::path(cardList).parent_path();
    if (auto r = starlume::cards::GenerateCardKit(cards, out, options); !r) {
        std::cerr << "starlume-cards: " << r.message << '\n';
        return 1;
    }
    std::cout << "starlume-cards: " << cards.size() << " cards written to " << out << '\n';
    return 0;
}
