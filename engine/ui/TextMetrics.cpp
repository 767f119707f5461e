/*
 * Estimates how much room a text takes from its count of code points, and searches font sizes with
 * whichever metrics the world has. Measure breaks the text into paragraphs and then words;
 * FittingFontSize reaches it, or an installed service, through CurrentTextMetrics.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>

#include "engine/services/ServiceContext.h"

namespace sl {

namespace {
// UTF-8 code points in a run of bytes (continuation bytes are not counted).
float Glyphs(std::string_view s) {
    float n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
} // namespace

Vector2 EstimatedTextMetrics::Measure(const TextMeasure& r) {
    const float size = static_cast<float>(r.fontSize);
    const float advance = size * (r.bold ? 0.64f : 0.6f);
    const float lineHeight = size * 1.17f;
    float widest = 0;
    int lines = 0;
    std::string_view rest = r.text;
    while (true) {
        const std::size_t end = rest.find('\n');
        std::string_view paragraph = rest.substr(0, end);
        float line = 0;
        ++lines;
        while (!paragraph.empty()) {
            const std::size_t space = paragraph.find(' ');
            std::string_view word = paragraph.substr(0, space);
            const float w = Glyphs(word) * advance;
            const float withSpace = line > 0 ? line + advance + w : w;
            // Only a line that already holds a word can wrap, so a word wider than wrapWidth
            // overflows on its own line. At size 10, regular weight, "ab cd" needs 12 + 6 + 12 =
            // 30 units: a wrapWidth of 29 gives two lines.
            if (r.wrapWidth > 0 && line > 0 && withSpace > r.wrapWidth) {
                widest = std::max(widest, line);
                ++lines;
                line = w;
            } else {
                line = withSpace;
            }
            if (space == std::string_view::npos) break;
            paragraph.remove_prefix(space + 1);
        }
        widest = std::max(widest, line);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return {widest, lineHeight * static_cast<float>(lines)};
}

TextMetrics& CurrentTextMetrics() {
    if (TextMetrics* installed = FindService<TextMetrics>()) return *installed;
    return WorldLocal<EstimatedTextMetrics>();
}

int FittingFontSize(TextMeasure measure, float height, int largest, int smallest) {
    TextMetrics& metrics = CurrentTextMetrics();
    // Measures once per size from the top down, so the first fit is the largest.
    for (int size = largest; size > smallest; --size) {
        measure.fontSize = size;
        if (metrics.Measure(measure).y <= height) return size;
    }
    return smallest;
}

} // namespace sl
