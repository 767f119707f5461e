#pragma once
// Everything printed and loaded for the cards, generated from the card list:
//   OUT/cards/NAME.png        one design per card, 63 x 88 mm at 300 dpi
//   OUT/sheets/sheet_NN.png   A4 pages, nine cards each, with cut marks
//   OUT/dataset/00_DIDA.xml   the targets and their printed sizes in millimetres
//   OUT/dataset/00_DIDA.dat   their features
#include "platform/tracking/camera/KitResult.h"
#include "tools/cards/CardList.h"

#include <filesystem>
#include <vector>

namespace starlume::cards {

struct CardKitOptions {
    int dpi = 300;
    bool sheets = true;
    // The content the cards' looks and records are read from (empty: pictures by name only).
    std::filesystem::path assetsDir;
};

tracking::camera::KitResult GenerateCardKit(const std::vector<CardEntry>& cards, const std::filesystem::path& out,
                                            const CardKitOptions& options = {});

} // namespace starlume::cards
