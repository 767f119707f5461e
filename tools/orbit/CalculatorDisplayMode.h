#pragma once

#include <filesystem>
#include <vector>

#include "tools/orbit/DisplayModeProvider.h"

namespace starlume::orbit {

// Display mode through the scene's own orbit calculator: builds the solar system from the body
// records under `assetsFolder` (the Sun, the planets, the Moon and the comets) with the calculator
// fragment in a headless world, sets the calculator's clock to the date (read as the scene's local
// time) and reports where every body stands.
class CalculatorDisplayMode : public DisplayModeProvider {
public:
    explicit CalculatorDisplayMode(std::filesystem::path assetsFolder);

    // Throws std::runtime_error when the folder holds no body records.
    std::vector<DisplayBody> placeBodies(const ephemeris::CivilDateTime& date) override;

private:
    std::filesystem::path assetsFolder_;
};

} // namespace starlume::orbit
