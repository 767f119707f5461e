/*
 * Makes two kinds of square RGBA picture without the renderer. One is computed from each pixel's
 * distance to the centre, the other averages boxes of an existing picture. Both size their buffer
 * first, four bytes a pixel in rows, and write alpha that is not multiplied into the colour.
 */
#include "tools/planet_pictures/GlowRings.h"

#include <algorithm>
#include <cmath>

namespace starlume::pictures {

frontend::Pixels GlowRing(int size, sl::Color colour) {
    frontend::Pixels p;
    p.width = p.height = size;
    p.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres are mapped to -1..1, so d is 0 in the middle, 1 at the middle of each
            // edge and about 1.41 in the corners.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Brightest just outside the disc (radius 0.62), fading out by the picture's edge.
            const float inner = std::clamp((d - 0.5f) / 0.12f, 0.f, 1.f);
            // At d = 0.56 inner is 0.5 and outer 1, so alpha is 0.5^1.2 = 0.44 times the colour's
            // own. At d = 1 and beyond, corners included, outer is 0.
            const float outer = std::clamp((1 - d) / 0.38f, 0.f, 1.f);
            const float a = std::pow(inner * outer, 1.2f) * colour.a;
            std::uint8_t* o =
                &p.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) *
                        4];
            // The colour is written even where alpha is 0, so blending neighbouring pixels later
            // brings in no dark fringe. Its components must lie in 0..1, as only alpha is clamped.
            o[0] = static_cast<std::uint8_t>(std::lround(colour.r * 255));
            o[1] = static_cast<std::uint8_t>(std::lround(colour.g * 255));
            o[2] = static_cast<std::uint8_t>(std::lround(colour.b * 255));
            o[3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255));
        }
    return p;
}

frontend::Pixels Downscaled(const frontend::Pixels& source, int size) {
    // One factor, taken from the width, serves both axes, so the source must be square. Size must
    // not be 0.
    const int f = std::max(1, source.width / size);
    frontend::Pixels p;
    p.width = p.height = size;
    p.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < f; ++j)
                for (int i = 0; i < f; ++i) {
                    const frontend::Rgba c = source.At(x * f + i, y * f + j);
                    const float a = c.a / 255.f;
                    // Colours are weighted by alpha so that transparent pixels don't darken an
                    // edge. One opaque pixel of red 200 among three clear ones gives red 200 / 1 =
                    // 200 and alpha 1 / 4, stored as 64.
                    sum[0] += c.r * a, sum[1] += c.g * a, sum[2] += c.b * a, sum[3] += a;
                }
            std::uint8_t* o =
                &p.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) *
                        4];
            const float n = static_cast<float>(f * f);
            for (int k = 0; k < 3; ++k)
                o[k] = static_cast<std::uint8_t>(sum[3] > 0 ? std::lround(std::min(255.f, sum[k] / sum[3])) : 0);
            o[3] = static_cast<std::uint8_t>(std::lround(sum[3] / n * 255));
        }
    return p;
}

} // namespace starlume::pictures
