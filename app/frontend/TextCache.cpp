#include "app/frontend/TextCache.h"

#include <filesystem>
#include <vector>

#include <SDL2/SDL_ttf.h>

#include "engine/services/Folders.h"
#include "engine/services/Log.h"

namespace starlume::frontend {
namespace {

std::size_t Combine(std::size_t h, std::size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }

std::size_t KeyOf(const TextRequest& r) {
    std::size_t h = std::hash<std::string_view>{}(r.text);
    h = Combine(h, std::hash<std::string_view>{}(r.font));
    h = Combine(h, static_cast<std::size_t>(r.pixelSize));
    h = Combine(h, static_cast<std::size_t>(r.wrapWidth));
    h = Combine(h, static_cast<std::size_t>(r.bold) * 2 + static_cast<std::size_t>(r.align) * 5);
    return h;
}

} // namespace

TextCache::TextCache() {
    ready_ = TTF_WasInit() || TTF_Init() == 0;
    if (!ready_) sl::log::Error("text cannot be drawn: SDL_ttf did not start ({})", TTF_GetError());
}

TextCache::~TextCache() {
    entries_.clear();
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

std::string TextCache::FontPath(std::string_view font, bool bold) {
    // The icon font of the icon buttons (fonts-font-awesome); its glyphs have no bold face.
    if (font == "FontAwesome") return "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
    std::string file = std::string(font) + (bold ? "-Bold" : "") + ".ttf";
    std::error_code ec;
    if (auto asset = sl::Folders::ResolveAsset("fonts/" + file); asset && std::filesystem::is_regular_file(*asset, ec))
        return asset->string();
    return "/usr/share/fonts/truetype/dejavu/" + file; // fonts-dejavu-core
}

TTF_Font* TextCache::Font(std::string_view name, int size, bool bold) {
    std::string key = std::string(name) + (bold ? "-Bold:" : ":") + std::to_string(size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string path = FontPath(name, bold);
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font && !missingFonts_[path]) {
        missingFonts_[path] = true;
        sl::log::Warn("font {} cannot be opened ({}); its texts are not drawn", path, TTF_GetError());
    }
    fonts_[key] = font;
    return font;
}

TextImage TextCache::Get(const TextRequest& r) {
    if (!ready_ || r.text.empty() || r.pixelSize <= 0) return {};
    std::size_t key = KeyOf(r);
    auto [first, last] = entries_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        Entry& e = it->second;
        if (e.text == r.text && e.font == r.font && e.size == r.pixelSize && e.wrap == r.wrapWidth &&
            e.bold == r.bold && e.align == r.align) {
            e.lastUsed = frame_;
            return {e.texture.get(), e.width, e.height};
        }
    }
    TTF_Font* font = Font(r.font, r.pixelSize, r.bold);
    if (!font) return {};
    TTF_SetFontWrappedAlign(font, r.align == HorizontalAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : r.align == HorizontalAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                      : TTF_WRAPPED_ALIGN_LEFT);
    std::string text(r.text);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered =
        r.wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(r.wrapWidth))
                        : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!rendered) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return {};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    Entry e;
    e.text = std::move(text);
    e.font = std::string(r.font);
    e.size = r.pixelSize;
    e.wrap = r.wrapWidth;
    e.bold = r.bold;
    e.align = r.align;
    e.width = rgba->w;
    e.height = rgba->h;
    e.lastUsed = frame_;
    e.texture = std::make_unique<Texture2D>();
    e.texture->Upload(rgba->w, rgba->h, pixels.data(), false);
    SDL_FreeSurface(rgba);
    Entry& stored = entries_.emplace(key, std::move(e))->second;
    return {stored.texture.get(), stored.width, stored.height};
}

void TextCache::EndFrame(int maxIdleFrames) {
    ++frame_;
    if (frame_ % 60 != 0) return;
    std::erase_if(entries_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > maxIdleFrames; });
}

} // namespace starlume::frontend
