#include "app/frontend/FontMetrics.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL_ttf.h>

#include "app/frontend/TextCache.h"

namespace starlume::frontend {
namespace {
std::size_t Combine(std::size_t h, std::size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }
} // namespace

FontMetrics::FontMetrics() { ready_ = TTF_WasInit() || TTF_Init() == 0; }

FontMetrics::~FontMetrics() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* FontMetrics::Font(const std::string& name, int size, bool bold) {
    const std::string key = name + (bold ? "-Bold:" : ":") + std::to_string(size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(TextCache::FontPath(name, bold).c_str(), size);
    fonts_[key] = font;
    return font;
}

sl::Vector2 FontMetrics::Measure(const sl::TextMeasure& r) {
    if (r.text.empty()) return {0, 0};
    const float density = r.density > 0 ? r.density : 1;
    // The sizes the text cache draws at: whole pixels of the font and of the wrap width.
    const int pixels = std::clamp(static_cast<int>(std::lround(static_cast<float>(r.fontSize) * density)), 1, 400);
    const int wrap = r.wrapWidth > 0 ? std::max(1, static_cast<int>(r.wrapWidth * density)) : 0;
    std::size_t key = std::hash<std::string_view>{}(r.text);
    key = Combine(key, std::hash<std::string_view>{}(r.font));
    key = Combine(key, static_cast<std::size_t>(pixels) * 4 + (r.bold ? 1 : 0));
    key = Combine(key, static_cast<std::size_t>(wrap));
    auto [first, last] = sizes_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        const Entry& e = it->second;
        if (e.text == r.text && e.font == r.font && e.size == pixels && e.wrap == wrap && e.bold == r.bold)
            return {static_cast<float>(e.width) / density, static_cast<float>(e.height) / density};
    }
    TTF_Font* font = ready_ ? Font(std::string(r.font), pixels, r.bold) : nullptr;
    if (!font) return fallback_.Measure(r);
    const std::string text(r.text);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* set = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrap))
                                : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    Entry e{text, std::string(r.font), pixels, wrap, r.bold, set ? set->w : 0, set ? set->h : 0};
    if (set) SDL_FreeSurface(set);
    sizes_.emplace(key, e);
    return {static_cast<float>(e.width) / density, static_cast<float>(e.height) / density};
}

} // namespace starlume::frontend
