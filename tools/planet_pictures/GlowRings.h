#pragma once
// The soft coloured halo drawn behind a planet in Match Order (blue while open, red for a wrong
// number, green for the right one): a ring of light whose inner edge hugs the planet's disc.
#include "app/frontend/Pixels.h"
#include "engine/math/Vector.h"

namespace starlume::pictures {

frontend::Pixels GlowRing(int size, sl::Color colour);
// A picture scaled down by whole pixel boxes (size must divide the source's).
frontend::Pixels Downscaled(const frontend::Pixels& source, int size);

} // namespace starlume::pictures
