#pragma once
// One picture of many screenshots: a row per stop of a tour, a column per window size, every shot
// scaled to one height with its stop and size written above the row. So the whole interface can
// be looked at, part by part, in one file.
#include <filesystem>
#include <string>
#include <vector>

#include "app/frontend/Pixels.h"

namespace starlume::frontend {

struct SheetRow {
    std::string caption;
    std::vector<std::filesystem::path> shots; // one per size, left to right; a missing file is a gap
};

// The sheet of `rows`, each shot `shotHeight` pixels tall; `error` names a shot that could not be
// read (the sheet is still made, with a gap there).
Pixels MakeContactSheet(const std::vector<SheetRow>& rows, int shotHeight, std::string& error);

} // namespace starlume::frontend
