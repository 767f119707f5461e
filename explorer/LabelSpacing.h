#pragma once
// Keeps the name labels that follow their bodies from covering one another: where two bodies
// stand close on the screen (the Earth and Mercury seen across the orbit view, say), the later
// label moves up just above the earlier one, and so on up the list. Screen pixels throughout.
// Charts whose dots stand still place their labels once, each beside its own dot, clear of the
// other labels and dots (PlaceLabelsBeside).
#include <span>

#include "engine/math/Ray.h"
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

struct DotLabel {
    sl::Vector2 dot; // the point the label names
    sl::Vector2 half; // half the label's width and height
    sl::Vector2 centre; // where the label goes; set by PlaceLabelsBeside
    bool leader = false; // set when the label stands off its dot and a line should join them
};

// Gives each label, in order, the first spot around its dot (above, below, right, left, the
// corners, then the same a label's height farther out, twice) that stays inside `bounds` and
// meets no label placed before it and no other dot of radius `dotRadius`, and whose leader line,
// off the first ring, crosses no earlier label. Where every spot is taken, the one that overlaps
// least; `keepClear` (a chart's axis, say) counts as taken too. A label never ends farther from
// its dot than MaxLabelDistance.
void PlaceLabelsBeside(std::span<DotLabel> labels, float dotRadius, sl::Rect bounds,
                       std::span<const sl::Rect> keepClear = {});
// The farthest a label's centre can stand from its dot.
float MaxLabelDistance(sl::Vector2 half, float dotRadius);

} // namespace starlume
