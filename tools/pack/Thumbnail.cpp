#include "tools/pack/Thumbnail.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace starlume::packtool {
namespace {

constexpr int kSize = 256;

struct Canvas {
    std::vector<float> rgb = std::vector<float>(kSize * kSize * 3, 0.f);
    void Blend(int x, int y, float r, float g, float b, float a) {
        if (x < 0 || y < 0 || x >= kSize || y >= kSize || a <= 0) return;
        float* p = &rgb[static_cast<std::size_t>((y * kSize + x) * 3)];
        a = std::min(a, 1.f);
        p[0] += (r - p[0]) * a;
        p[1] += (g - p[1]) * a;
        p[2] += (b - p[2]) * a;
    }
    bool Write(const std::filesystem::path& out, std::string& error) const {
        std::vector<unsigned char> bytes(rgb.size());
        for (std::size_t i = 0; i < rgb.size(); ++i)
            bytes[i] = static_cast<unsigned char>(std::clamp(rgb[i], 0.f, 1.f) * 255.f + 0.5f);
        if (!stbi_write_jpg(out.c_str(), kSize, kSize, 3, bytes.data(), 88)) {
            error = "cannot write " + out.string();
            return false;
        }
        return true;
    }
};

// A deep-blue sky with a few stars, the same every time.
void Sky(Canvas& c) {
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float t = static_cast<float>(y) / kSize;
            c.Blend(x, y, 0.03f + 0.05f * t, 0.05f + 0.07f * t, 0.16f + 0.12f * t, 1);
        }
    unsigned seed = 7;
    for (int i = 0; i < 70; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int x = static_cast<int>((seed >> 8) % kSize);
        seed = seed * 1103515245u + 12345u;
        const int y = static_cast<int>((seed >> 8) % kSize);
        c.Blend(x, y, 1, 1, 1, 0.35f + 0.4f * static_cast<float>(i % 3) / 2);
    }
}

void Disc(Canvas& c, float cx, float cy, float radius, float r, float g, float b, float softness = 1.5f) {
    for (int y = static_cast<int>(cy - radius - 3); y <= static_cast<int>(cy + radius + 3); ++y)
        for (int x = static_cast<int>(cx - radius - 3); x <= static_cast<int>(cx + radius + 3); ++x) {
            const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
            c.Blend(x, y, r, g, b, (radius - d) / softness + 0.5f);
        }
}

void Box(Canvas& c, float x0, float y0, float x1, float y1, float r, float g, float b) {
    for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) c.Blend(x, y, r, g, b, 1);
}

void Comet(Canvas& c) {
    const float hx = 178, hy = 82; // the head; the tail streams away from a Sun at the top right
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = hx - static_cast<float>(x), dy = static_cast<float>(y) - hy;
            const float along = (dx * 0.8f + dy * 0.6f); // down and to the left
            const float across = std::fabs(-dx * 0.6f + dy * 0.8f);
            if (along <= 0) continue;
            const float width = 6 + along * 0.32f;
            const float a = std::max(0.f, 1 - across / width) * std::max(0.f, 1 - along / 210) * 0.85f;
            c.Blend(x, y, 0.65f, 0.85f, 1.0f, a);
        }
    Disc(c, hx, hy, 22, 0.55f, 0.8f, 1.0f, 14);
    Disc(c, hx, hy, 9, 0.95f, 0.97f, 1.0f);
}

void Probe(Canvas& c) {
    // A dish facing the viewer, the bus below it and a boom with its instrument.
    for (int y = 40; y < 150; ++y)
        for (int x = 60; x < 200; ++x) {
            const float nx = (static_cast<float>(x) - 130) / 68, ny = (static_cast<float>(y) - 95) / 52;
            const float d = nx * nx + ny * ny;
            if (d > 1.02f) continue;
            const float shade = 0.75f + 0.2f * (1 - d);
            c.Blend(x, y, shade, shade, shade * 0.97f, std::min(1.f, (1.02f - d) * 30));
        }
    Disc(c, 130, 95, 6, 0.45f, 0.45f, 0.5f);
    Box(c, 104, 150, 156, 186, 0.78f, 0.62f, 0.3f);
    Box(c, 156, 164, 236, 169, 0.7f, 0.7f, 0.72f);
    Disc(c, 236, 166, 9, 0.4f, 0.42f, 0.48f);
}

} // namespace

bool WritePictureThumbnail(const std::filesystem::path& picture, const std::filesystem::path& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(picture.c_str(), &w, &h, &channels, 3);
    if (pixels == nullptr) {
        error = "cannot read the picture " + picture.string();
        return false;
    }
    // The middle square, averaged down to the thumbnail's size.
    const int side = std::min(w, h);
    const int x0 = (w - side) / 2, y0 = (h - side) / 2;
    Canvas c;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int sx0 = x0 + x * side / kSize, sx1 = std::max(sx0 + 1, x0 + (x + 1) * side / kSize);
            const int sy0 = y0 + y * side / kSize, sy1 = std::max(sy0 + 1, y0 + (y + 1) * side / kSize);
            float sum[3] = {0, 0, 0};
            int n = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx, ++n)
                    for (int k = 0; k < 3; ++k) sum[k] += pixels[(sy * w + sx) * 3 + k] / 255.f;
            for (int k = 0; k < 3; ++k) c.rgb[static_cast<std::size_t>((y * kSize + x) * 3 + k)] = sum[k] / n;
        }
    stbi_image_free(pixels);
    return c.Write(out, error);
}

bool WriteDrawnThumbnail(const std::string& kind, const std::filesystem::path& out, std::string& error) {
    Canvas c;
    Sky(c);
    if (kind == "comet") Comet(c);
    else if (kind == "probe") Probe(c);
    else {
        error = "no drawing of kind \"" + kind + "\"";
        return false;
    }
    return c.Write(out, error);
}

} // namespace starlume::packtool
