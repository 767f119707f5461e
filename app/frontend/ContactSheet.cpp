#include "app/frontend/ContactSheet.h"

#include <algorithm>
#include <optional>

#include <SDL2/SDL_ttf.h>

#include "app/frontend/ImageFiles.h"
#include "app/frontend/TextCache.h"

namespace starlume::frontend {
namespace {

constexpr int kGap = 16;
constexpr int kCaption = 36;
constexpr std::uint8_t kBackground[3] = {24, 26, 38};

// A box filter: each target pixel averages the source pixels under it.
Pixels Scaled(const Pixels& src, int height) {
    Pixels out;
    out.height = height;
    out.width = std::max(1, src.width * height / std::max(1, src.height));
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    for (int y = 0; y < out.height; ++y) {
        const int y0 = y * src.height / out.height, y1 = std::max(y0 + 1, (y + 1) * src.height / out.height);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = x * src.width / out.width, x1 = std::max(x0 + 1, (x + 1) * src.width / out.width);
            unsigned sum[3] = {0, 0, 0}, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const Rgba p = src.At(sx, sy);
                    sum[0] += p.r;
                    sum[1] += p.g;
                    sum[2] += p.b;
                    ++n;
                }
            std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                                         static_cast<std::size_t>(x)) *
                                        4];
            for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(sum[c] / std::max(1u, n));
            o[3] = 255;
        }
    }
    return out;
}

void Blit(Pixels& sheet, const Pixels& shot, int left, int top) {
    for (int y = 0; y < shot.height && top + y < sheet.height; ++y)
        std::copy_n(&shot.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) * 4],
                    static_cast<std::size_t>(std::min(shot.width, sheet.width - left)) * 4,
                    &sheet.rgba[(static_cast<std::size_t>(top + y) * static_cast<std::size_t>(sheet.width) +
                                 static_cast<std::size_t>(left)) *
                                4]);
}

// Writes `text` in light ink at (left, top).
void Write(Pixels& sheet, TTF_Font* font, const std::string& text, int left, int top) {
    if (!font || text.empty()) return;
    SDL_Surface* set = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{235, 238, 248, 255});
    if (!set) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(set, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(set);
    if (!rgba) return;
    for (int y = 0; y < rgba->h && top + y < sheet.height; ++y)
        for (int x = 0; x < rgba->w && left + x < sheet.width; ++x) {
            const auto* s = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            std::uint8_t* o = &sheet.rgba[(static_cast<std::size_t>(top + y) * static_cast<std::size_t>(sheet.width) +
                                           static_cast<std::size_t>(left + x)) *
                                          4];
            const unsigned a = s[3];
            for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>((s[c] * a + o[c] * (255 - a)) / 255);
        }
    SDL_FreeSurface(rgba);
}

} // namespace

Pixels MakeContactSheet(const std::vector<SheetRow>& rows, int shotHeight, std::string& error) {
    std::vector<std::vector<std::optional<Pixels>>> scaled;
    int width = kGap;
    for (const SheetRow& row : rows) {
        auto& line = scaled.emplace_back();
        int rowWidth = kGap;
        for (const auto& path : row.shots) {
            std::string why;
            auto shot = LoadImageFile(path, why);
            if (!shot) {
                if (error.empty()) error = path.string() + ": " + why;
                line.emplace_back();
                rowWidth += shotHeight * 4 / 3 + kGap;
                continue;
            }
            line.push_back(Scaled(*shot, shotHeight));
            rowWidth += line.back()->width + kGap;
        }
        width = std::max(width, rowWidth);
    }
    Pixels sheet;
    sheet.width = width;
    sheet.height = kGap + static_cast<int>(rows.size()) * (kCaption + shotHeight + kGap);
    sheet.rgba.resize(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height) * 4);
    for (std::size_t i = 0; i < sheet.rgba.size(); i += 4) {
        std::copy_n(kBackground, 3, &sheet.rgba[i]);
        sheet.rgba[i + 3] = 255;
    }
    const bool ttf = TTF_WasInit() || TTF_Init() == 0;
    TTF_Font* font = ttf ? TTF_OpenFont(TextCache::FontPath("DejaVuSans", true).c_str(), 22) : nullptr;
    int top = kGap;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        Write(sheet, font, rows[r].caption, kGap, top + 4);
        int left = kGap;
        for (const auto& shot : scaled[r]) {
            if (shot) {
                Blit(sheet, *shot, left, top + kCaption);
                left += shot->width + kGap;
            } else {
                left += shotHeight * 4 / 3 + kGap;
            }
        }
        top += kCaption + shotHeight + kGap;
    }
    if (font) TTF_CloseFont(font);
    return sheet;
}

} // namespace starlume::frontend
