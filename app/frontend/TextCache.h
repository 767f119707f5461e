#pragma once
// Texts drawn with SDL2_ttf in DejaVu: each distinct (text, font, size, bold, wrap width,
// alignment) becomes a texture once and is reused while it is shown; textures unused for a few
// seconds are dropped. A missing font is logged once and its texts are not drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "app/frontend/GlObjects.h"

typedef struct _TTF_Font TTF_Font;

namespace starlume::frontend {

enum class HorizontalAlign { Left, Center, Right };

struct TextRequest {
    std::string_view text;
    std::string_view font = "DejaVuSans";
    int pixelSize = 24;
    bool bold = false;
    int wrapWidth = 0; // pixels; 0 = no wrapping
    HorizontalAlign align = HorizontalAlign::Left;
};

struct TextImage {
    const Texture2D* texture = nullptr; // white glyphs with coverage in alpha
    int width = 0, height = 0;
};

class TextCache {
public:
    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Empty image for empty text or an unavailable font.
    TextImage Get(const TextRequest& request);
    // Drops textures not used for `maxIdleFrames` frames; call once a frame.
    void EndFrame(int maxIdleFrames = 180);

    // Where a font name is found: "FontAwesome" is the system's icon font; other names are looked
    // up in the assets folder's "fonts" folder, then among the system's DejaVu fonts.
    static std::string FontPath(std::string_view font, bool bold);

private:
    TTF_Font* Font(std::string_view name, int size, bool bold);
    struct Entry {
        std::string text;
        std::string font;
        int size = 0, wrap = 0;
        bool bold = false;
        HorizontalAlign align = HorizontalAlign::Left;
        std::unique_ptr<Texture2D> texture;
        int width = 0, height = 0;
        std::int64_t lastUsed = 0;
    };
    std::unordered_multimap<std::size_t, Entry> entries_;
    std::unordered_map<std::string, TTF_Font*> fonts_;
    std::unordered_map<std::string, bool> missingFonts_;
    std::int64_t frame_ = 0;
    bool ready_ = false;
};

} // namespace starlume::frontend
