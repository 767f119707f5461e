#pragma once
// Colour tags in interface texts: "<#RRGGBB>" or "<#RRGGBBAA>" (hexadecimal) colours the text
// after it, up to the next tag. The probes explorer's dimension labels put one at the start of
// their caption line ("3.70 m\n<#FF003DC8>WIDTH"); the front end draws each run on lines of its
// own, in its colour (the text's own colour before the first tag).
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace starlume::frontend {

struct TextRun {
    std::string_view text;
    std::optional<sl::Color> colour; // none: the text's own colour
};

// The runs of `text` (cleared first); a text without tags is one run. A malformed tag is text.
void SplitColourTags(std::string_view text, std::vector<TextRun>& out);

} // namespace starlume::frontend
