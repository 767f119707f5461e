#pragma once
// Keeps the name labels that follow their bodies from covering one another: where two bodies
// stand close on the screen (the Earth and Mercury seen across the orbit view, say), the later
// label moves up just above the earlier one, and so on up the list. Screen pixels throughout.
#include <span>

#include "engine/math/Vector.h"

namespace starlume {

struct ScreenLabel {
    sl::Vector2 centre; // where the label stands; moved by SpreadLabels
    sl::Vector2 half; // half its width and height
    bool shown = false; // hidden labels take no room
};

// Each shown label, in order, moves up above any earlier shown label it overlaps, until it
// overlaps none (a few gaps of room suffice for a handful of labels).
void SpreadLabels(std::span<ScreenLabel> labels);

} // namespace starlume
