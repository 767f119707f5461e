#pragma once
// Texture offsets of scrolling lines kept in [0, 1): a texture repeats every whole unit, so the
// wrapped offset draws the same, and an offset that grew for hours would lose its precision.
#include <cmath>

namespace starlume {

inline float WrapOffset(float x) {
    const float w = x - std::floor(x);
    return w >= 1 ? 0 : w;
}

} // namespace starlume
