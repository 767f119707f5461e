#pragma once
// Marks an encoded PNG with its print resolution (a pHYs chunk), so that printing software
// prints a 300 dpi card at 63 x 88 mm.
#include <cstdint>
#include <vector>

namespace starlume::cards {

// Inserts the chunk after IHDR; returns false (bytes untouched) if `png` is not a PNG.
bool SetPngResolution(std::vector<std::uint8_t>& png, int dpi);

} // namespace starlume::cards
