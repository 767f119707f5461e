#include "app/frontend/CelestialPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace starlume::frontend {
namespace {

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

void Put(Pixels& p, int x, int y, float r, float g, float b, float a) {
    std::uint8_t* o =
        &p.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4];
    o[0] = Byte(r), o[1] = Byte(g), o[2] = Byte(b), o[3] = Byte(a);
}

Pixels Blank(int size) {
    Pixels p;
    p.width = p.height = size;
    p.rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    return p;
}

std::uint32_t Hash(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return h;
}

float Unit(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.f;
}

} // namespace

LinearColour TemperatureColour(float kelvin) {
    // A fit to the black-body colours of the CIE observer (Tanner Helland's), in hundreds of K.
    const float t = std::clamp(kelvin, 1000.f, 40000.f) / 100.f;
    float r = t <= 66 ? 255.f : 329.7f * std::pow(t - 60, -0.1332f);
    float g = t <= 66 ? 99.47f * std::log(t) - 161.12f : 288.12f * std::pow(t - 60, -0.0755f);
    float b = t >= 66 ? 255.f : (t <= 19 ? 0.f : 138.52f * std::log(t - 10) - 305.04f);
    r = std::clamp(r, 0.f, 255.f), g = std::clamp(g, 0.f, 255.f), b = std::clamp(b, 0.f, 255.f);
    const float top = std::max({r, g, b, 1.f});
    return {r / top, g / top, b / top};
}

Pixels StarPicture(float kelvin, int size) {
    Pixels p = Blank(size);
    const LinearColour c = TemperatureColour(kelvin);
    const float half = static_cast<float>(size) / 2, disc = 0.5f; // disc radius, in half-sizes
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half,
                        dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float d = std::sqrt(dx * dx + dy * dy) / disc;
            if (d <= 1) {
                // Limb darkening, I(mu) = 1 - 0.6 (1 - mu), with a white-hot centre.
                const float mu = std::sqrt(1 - d * d), light = 1 - 0.6f * (1 - mu), core = 0.35f * mu * mu;
                const float edge = std::clamp((1 - d) * half * disc, 0.f, 1.f); // a smooth rim
                Put(p, x, y, c.r * light + core, c.g * light + core, c.b * light + core,
                    std::max(edge, 0.f) + (1 - edge) * 0.6f);
            } else {
                // The corona: a glow in the star's colour fading out to the picture's edge.
                const float reach = (d - 1) / (1 / disc - 1), glow = std::pow(std::max(0.f, 1 - reach), 2.2f) * 0.75f;
                Put(p, x, y, c.r, c.g, c.b, glow);
            }
        }
    return p;
}

Pixels SpiralGalaxyPicture(std::string_view seedName, int size) {
    Pixels p = Blank(size);
    std::uint32_t state = Hash(seedName) | 1u;
    const float half = static_cast<float>(size) / 2;
    std::vector<float> light(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 3, 0.f);
    auto add = [&](float fx, float fy, float radius, float r, float g, float b) {
        const int x0 = static_cast<int>(fx - radius), x1 = static_cast<int>(fx + radius);
        const int y0 = static_cast<int>(fy - radius), y1 = static_cast<int>(fy + radius);
        for (int y = std::max(0, y0); y <= std::min(size - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(size - 1, x1); ++x) {
                const float d = std::hypot(static_cast<float>(x) - fx, static_cast<float>(y) - fy) / radius;
                if (d >= 1) continue;
                const float w = (1 - d) * (1 - d);
                float* o = &light[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                   static_cast<std::size_t>(x)) *
                                  3];
                o[0] += r * w, o[1] += g * w, o[2] += b * w;
            }
    };
    // Two logarithmic arms of blue-white stars and pink nebulae, about a yellow bulge.
    const float pitch = 0.25f, arms = 2;
    for (int i = 0; i < 14000; ++i) {
        const float t = Unit(state), arm = std::floor(Unit(state) * arms);
        const float radius = (0.08f + 0.85f * t) * half;
        const float angle =
            std::log(radius / (0.08f * half)) / pitch + arm * std::numbers::pi_v<float> + (Unit(state) - 0.5f) * 0.6f;
        const float fx = half + radius * std::cos(angle), fy = half + radius * std::sin(angle);
        const bool nebula = Unit(state) < 0.06f;
        add(fx, fy, nebula ? 4.f : 2.5f, nebula ? 0.9f : 0.55f, nebula ? 0.35f : 0.65f, nebula ? 0.6f : 1.f);
    }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) - half) / half, dy = (static_cast<float>(y) - half) / half;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float bulge = std::exp(-d * d / 0.012f) * 1.4f, disc = std::exp(-d / 0.28f) * 0.35f;
            const float* l =
                &light[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) *
                       3];
            const float r = l[0] * 0.45f + bulge * 1.0f + disc * 0.9f, g = l[1] * 0.45f + bulge * 0.9f + disc * 0.8f,
                        b = l[2] * 0.45f + bulge * 0.6f + disc * 0.75f;
            const float a = std::clamp(std::max({r, g, b}), 0.f, 1.f) * std::clamp((1 - d) * 4, 0.f, 1.f);
            Put(p, x, y, r, g, b, a);
        }
    return p;
}

} // namespace starlume::frontend
