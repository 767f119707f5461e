#pragma once
// An RGBA8 image in memory, rows from the top.
#include <cstdint>
#include <vector>

namespace starlume::frontend {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    Rgba At(int x, int y) const {
        const std::uint8_t* p =
            &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

} // namespace starlume::frontend
