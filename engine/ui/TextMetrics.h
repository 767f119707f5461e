#pragma once
// How much room a text takes: its width and height in canvas units when set in a font at a size,
// wrapped (or not) at a width. Layouts size their rows by it and the layout audit checks that
// every text fits its rectangle. The world's service is the front end's (the font the window
// draws with); without one, an estimate from DejaVu Sans' average advance stands in.
#include <string_view>

#include "engine/math/Vector.h"

namespace sl {

struct TextMeasure {
    std::string_view text;
    std::string_view font = "DejaVuSans";
    int fontSize = 24; // canvas units
    bool bold = false;
    float wrapWidth = 0; // canvas units; 0: one line per line break
    // Pixels per canvas unit the text is drawn at: hinting makes a text at 0.7 a little wider
    // than 0.7 of the text at 1.
    float density = 1;
};

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // The size of the set text, canvas units.
    virtual Vector2 Measure(const TextMeasure& request) = 0;
    // True when the sizes come from the font itself rather than an estimate.
    virtual bool exact() const { return false; }
};

// The stand-in: every glyph advances 0.6 of the size (0.64 bold), lines are 1.17 of the size,
// words wrap at spaces.
class EstimatedTextMetrics : public TextMetrics {
public:
    Vector2 Measure(const TextMeasure& request) override;
};

// The current world's metrics: its service, else the estimate.
TextMetrics& CurrentTextMetrics();

// The largest font size from `largest` down to `smallest` at which `measure` (its text, font,
// weight and wrap width; its own size is ignored) is no taller than `height` in the current
// world's metrics; `smallest` when even that is taller.
int FittingFontSize(TextMeasure measure, float height, int largest, int smallest);

} // namespace sl
