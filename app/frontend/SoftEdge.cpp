#include "app/frontend/SoftEdge.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace starlume::frontend {
namespace {

// How much of a texel row or column stays, 0 at the picture's edge to 1 past its border.
std::vector<float> Ramp(int size, float share) {
    std::vector<float> ramp(static_cast<std::size_t>(std::max(size, 0)));
    const float border = std::max(share * static_cast<float>(size), 1.f);
    for (int i = 0; i < size; ++i) {
        // Texel centres: the outermost texels are the nearest to nothing.
        const float fromEdge = std::min(static_cast<float>(i), static_cast<float>(size - 1 - i)) / border;
        const float t = std::clamp(fromEdge, 0.f, 1.f);
        ramp[static_cast<std::size_t>(i)] = t * t * (3 - 2 * t);
    }
    return ramp;
}

} // namespace

void FadeEdges(Pixels& picture, float share) {
    if (picture.empty()) return;
    const std::vector<float> across = Ramp(picture.width, share), down = Ramp(picture.height, share);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            std::uint8_t& alpha = picture.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                                static_cast<std::size_t>(x)) *
                                                   4 +
                                               3];
            const float kept = across[static_cast<std::size_t>(x)] * down[static_cast<std::size_t>(y)];
            alpha = static_cast<std::uint8_t>(std::lround(static_cast<float>(alpha) * kept));
        }
}

} // namespace starlume::frontend
