#pragma once
// The part of an image's rectangle that a fill amount shows, as triangles in the rectangle's
// normalised coordinates (0 to 1 on each axis, y up), which are also its texture coordinates.
// Horizontal and vertical fills cut from their origin side; radial fills sweep around the centre
// (360), the middle of an edge (180) or a corner (90), clockwise or counter-clockwise.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"

namespace starlume::frontend {

// Appends triangles (three points each) to `out`; nothing for an amount of 0 or less.
void FillTriangles(sl::FillMethod method, float amount, int origin, bool clockwise, std::vector<sl::Vector2>& out);

} // namespace starlume::frontend
