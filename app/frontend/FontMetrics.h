#pragma once
// Text sizes from the fonts the window draws with (SDL2_ttf): each distinct request is set once,
// as the text cache sets it for drawing, and its size kept. Installed as the world's text
// metrics by the window and by headless runs, so layouts and the layout audit measure what is
// drawn. Works without a display.
#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/ui/TextMetrics.h"

typedef struct _TTF_Font TTF_Font;

namespace starlume::frontend {

class FontMetrics : public sl::TextMetrics {
public:
    FontMetrics();
    ~FontMetrics() override;
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    sl::Vector2 Measure(const sl::TextMeasure& request) override;
    bool exact() const override { return ready_; }

private:
    TTF_Font* Font(const std::string& name, int size, bool bold);
    struct Entry {
        std::string text, font;
        int size = 0, wrap = 0;
        bool bold = false;
        int width = 0, height = 0;
    };
    std::unordered_multimap<std::size_t, Entry> sizes_;
    std::unordered_map<std::string, TTF_Font*> fonts_;
    sl::EstimatedTextMetrics fallback_;
    bool ready_ = false;
};

} // namespace starlume::frontend
