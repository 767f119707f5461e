#include "app/frontend/SurfaceMaps.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "content/BodyAssets.h"

namespace starlume::frontend {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::uint32_t Hash(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<std::uint8_t>(std::tolower(static_cast<unsigned char>(c)));
        h *= 16777619u;
    }
    return h;
}

// Value noise on a lattice that wraps in x, so maps have no seam at the date line.
class WrappingNoise {
public:
    WrappingNoise(std::uint32_t seed, int cellsX, int cellsY) : seed_(seed), cellsX_(cellsX), cellsY_(cellsY) {}
    float At(float x, float y) const { // x, y in [0, 1)
        float fx = x * static_cast<float>(cellsX_), fy = y * static_cast<float>(cellsY_);
        int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
        float tx = Smooth(fx - static_cast<float>(ix)), ty = Smooth(fy - static_cast<float>(iy));
        float a = Lattice(ix, iy), b = Lattice(ix + 1, iy), c = Lattice(ix, iy + 1), d = Lattice(ix + 1, iy + 1);
        return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
    }

private:
    static float Smooth(float t) { return t * t * (3 - 2 * t); }
    float Lattice(int x, int y) const {
        x = ((x % cellsX_) + cellsX_) % cellsX_;
        y = std::clamp(y, 0, cellsY_);
        std::uint32_t h =
            seed_ ^ (static_cast<std::uint32_t>(x) * 374761393u) ^ (static_cast<std::uint32_t>(y) * 668265263u);
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.f;
    }
    std::uint32_t seed_;
    int cellsX_, cellsY_;
};

float Fractal(std::uint32_t seed, float x, float y, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        int cells = 4 << o;
        sum += WrappingNoise(seed + static_cast<std::uint32_t>(o) * 7919u, cells, cells / 2).At(x, y) * amp;
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

struct Colour {
    float r, g, b;
};

// A hash of a lattice cell, for scattered points (the stars of the sky).
std::uint32_t Hash2(std::uint32_t seed, std::uint32_t x, std::uint32_t y) {
    std::uint32_t h = seed ^ (x * 374761393u) ^ (y * 668265263u);
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

Colour Mix(Colour a, Colour b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour Tint(std::uint32_t seed, Colour base, float spread) {
    auto jitter = [&](int k) { return (static_cast<float>((seed >> (k * 8)) & 0xff) / 255.f - 0.5f) * spread; };
    return {std::clamp(base.r + jitter(0), 0.f, 1.f), std::clamp(base.g + jitter(1), 0.f, 1.f),
            std::clamp(base.b + jitter(2), 0.f, 1.f)};
}

Colour Shade(SurfaceStyle style, std::uint32_t seed, float u, float v) {
    switch (style) {
    case SurfaceStyle::EarthLike: {
        float land = Fractal(seed, u, v, 5);
        float polar = std::abs(v - 0.5f) * 2;
        if (polar > 0.86f + (land - 0.5f) * 0.1f) return {0.93f, 0.95f, 0.97f};
        if (land < 0.52f) return Mix({0.04f, 0.14f, 0.42f}, {0.10f, 0.30f, 0.62f}, land / 0.52f);
        return Mix({0.16f, 0.45f, 0.15f}, {0.52f, 0.44f, 0.26f}, (land - 0.52f) * 3);
    }
    case SurfaceStyle::Desert: {
        float n = Fractal(seed, u, v, 5);
        if (std::abs(v - 0.5f) > 0.45f) return {0.9f, 0.88f, 0.86f};
        return Mix({0.45f, 0.18f, 0.08f}, {0.80f, 0.42f, 0.22f}, n);
    }
    case SurfaceStyle::Veiled: {
        float n = Fractal(seed, u * 0.5f + v * 0.5f, v, 3);
        return Mix({0.78f, 0.66f, 0.42f}, {0.95f, 0.88f, 0.68f}, n);
    }
    case SurfaceStyle::GasGiant:
    case SurfaceStyle::IceGiant: {
        Colour a = style == SurfaceStyle::GasGiant ? Tint(seed, {0.80f, 0.66f, 0.48f}, 0.2f)
                                                   : Tint(seed, {0.45f, 0.70f, 0.85f}, 0.15f);
        Colour b = style == SurfaceStyle::GasGiant ? Tint(seed >> 3, {0.55f, 0.38f, 0.25f}, 0.2f)
                                                   : Tint(seed >> 3, {0.30f, 0.52f, 0.78f}, 0.15f);
        float turbulence = Fractal(seed, u, v, 4) * 0.08f;
        float bands =
            std::sin((v + turbulence) * std::numbers::pi_v<float> * (style == SurfaceStyle::GasGiant ? 18.f : 8.f));
        return Mix(a, b, bands * 0.5f + 0.5f);
    }
    case SurfaceStyle::Star: {
        float n = Fractal(seed, u, v, 5);
        return Mix({1.0f, 0.62f, 0.12f}, {1.0f, 0.92f, 0.55f}, n);
    }
    case SurfaceStyle::HotJupiter: { // a dark, glowing, wind-streaked giant close to its star
        float turbulence = Fractal(seed, u, v, 4) * 0.12f;
        float bands = std::sin((v + turbulence) * std::numbers::pi_v<float> * 10.f) * 0.5f + 0.5f;
        return Mix(Tint(seed, {0.35f, 0.10f, 0.05f}, 0.1f), Tint(seed >> 5, {0.85f, 0.42f, 0.16f}, 0.1f), bands);
    }
    case SurfaceStyle::OceanWorld: { // deep oceans, few islands, clouds and ice caps
        float land = Fractal(seed, u, v, 5), cloud = Fractal(seed ^ 0x9e3779b9u, u * 2 - std::floor(u * 2), v, 4);
        float polar = std::abs(v - 0.5f) * 2;
        Colour c = land < 0.62f ? Mix({0.03f, 0.10f, 0.35f}, {0.08f, 0.28f, 0.55f}, land / 0.62f)
                                : Mix({0.25f, 0.42f, 0.20f}, {0.55f, 0.50f, 0.35f}, (land - 0.62f) * 4);
        if (polar > 0.8f) c = {0.9f, 0.93f, 0.97f};
        return Mix(c, {0.95f, 0.96f, 0.98f}, std::clamp((cloud - 0.58f) * 3.f, 0.f, 0.8f));
    }
    case SurfaceStyle::Sky: {
        // Scattered stars on black, denser along a faint band (the galactic plane).
        const std::uint32_t cell =
            Hash2(seed, static_cast<std::uint32_t>(u * 2048), static_cast<std::uint32_t>(v * 1024));
        const float band = std::exp(-((v - 0.5f) * (v - 0.5f)) * 60);
        const float haze = Fractal(seed, u, v, 4) * band * 0.25f;
        const bool star = (cell & 0x3ff) < static_cast<std::uint32_t>(3 + band * 12);
        const float shine = star ? 0.45f + 0.55f * static_cast<float>((cell >> 10) & 0xff) / 255.f : 0.f;
        return {std::min(1.f, shine + haze * 0.9f), std::min(1.f, shine + haze * 0.85f), std::min(1.f, shine + haze)};
    }
    case SurfaceStyle::Rings: {
        // Pale bands across the ring's width (u runs from its inner to its outer edge).
        const float bands = 0.5f + 0.5f * std::sin(u * 60.f) * std::sin(u * 17.f);
        return Mix({0.55f, 0.5f, 0.42f}, {0.9f, 0.84f, 0.7f}, bands);
    }
    case SurfaceStyle::Rocky: break;
    }
    float n = Fractal(seed, u, v, 5);
    Colour c = Mix({0.33f, 0.33f, 0.34f}, {0.68f, 0.67f, 0.66f}, n);
    // Craters: a few dark bowls with bright rims at positions fixed by the seed.
    std::uint32_t h = seed;
    for (int i = 0; i < 40; ++i) {
        h = h * 1664525u + 1013904223u;
        float cx = static_cast<float>(h & 0xffff) / 65535.f;
        float cy = 0.15f + 0.7f * static_cast<float>((h >> 16) & 0xffff) / 65535.f;
        float r = 0.01f + 0.03f * static_cast<float>((h >> 8) & 0xff) / 255.f;
        float dx = std::abs(u - cx);
        dx = std::min(dx, 1 - dx) * 2; // the map is twice as wide as it is tall
        float d = std::sqrt(dx * dx + (v - cy) * (v - cy)) / r;
        if (d < 0.8f) c = Mix(c, {0.22f, 0.22f, 0.23f}, 0.6f);
        else if (d < 1.f) c = Mix(c, {0.78f, 0.78f, 0.77f}, 0.5f);
    }
    return c;
}

} // namespace

SurfaceStyle StyleOfBody(std::string_view bodyName) {
    std::string n = Lower(bodyName);
    if (n == "earth") return SurfaceStyle::EarthLike;
    if (n == "mars") return SurfaceStyle::Desert;
    if (n == "venus" || n == "titan") return SurfaceStyle::Veiled;
    if (n == "jupiter" || n == "saturn") return SurfaceStyle::GasGiant;
    if (n == "uranus" || n == "neptune") return SurfaceStyle::IceGiant;
    if (n == "sun" || n.find("star") != std::string::npos) return SurfaceStyle::Star;
    if (n == "milkyway") return SurfaceStyle::Sky;
    if (n.find("rings") != std::string::npos) return SurfaceStyle::Rings;
    return SurfaceStyle::Rocky;
}

std::optional<SurfaceStyle> ParseSurfaceStyle(std::string_view word) {
    struct Named {
        std::string_view word;
        SurfaceStyle style;
    };
    static constexpr Named kStyles[] = {
        {"rocky", SurfaceStyle::Rocky},
        {"earth-like", SurfaceStyle::EarthLike},
        {"desert", SurfaceStyle::Desert},
        {"veiled", SurfaceStyle::Veiled},
        {"gas-giant", SurfaceStyle::GasGiant},
        {"ice-giant", SurfaceStyle::IceGiant},
        {"star", SurfaceStyle::Star},
        {"hot-jupiter", SurfaceStyle::HotJupiter},
        {"ocean-world", SurfaceStyle::OceanWorld},
    };
    for (const Named& n : kStyles)
        if (n.word == word) return n.style;
    return std::nullopt;
}

Pixels ProceduralSurfaceMap(std::string_view bodyName, int width, int height) {
    return ProceduralSurfaceMap(StyleOfBody(bodyName), bodyName, width, height);
}

Pixels ProceduralSurfaceMap(SurfaceStyle style, std::string_view bodyName, int width, int height) {
    Pixels p;
    p.width = width;
    p.height = height;
    p.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint32_t seed = Hash(bodyName);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Row 0 is the top of the image, the north pole.
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            float v = 1.f - (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
            Colour c = Shade(style, seed, u, v);
            std::uint8_t* out =
                &p.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                        4];
            out[0] = static_cast<std::uint8_t>(std::lround(c.r * 255));
            out[1] = static_cast<std::uint8_t>(std::lround(c.g * 255));
            out[2] = static_cast<std::uint8_t>(std::lround(c.b * 255));
            out[3] = 255;
        }
    return p;
}

std::optional<std::filesystem::path> FindPackagedSurfaceMap(std::string_view bodyName) {
    return content::FindSurfaceMap(bodyName);
}

} // namespace starlume::frontend
