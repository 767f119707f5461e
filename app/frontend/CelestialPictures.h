#pragma once
// Pictures the renderer makes for bodies that no map describes: a star seen from outside (a disc
// darkening toward its limb, in the colour of its temperature, inside a fading corona), and a
// spiral galaxy seen face-on (a bright bulge, dust-laned arms of young blue stars). Both are RGBA
// with a transparent surround, to be drawn facing the viewer.
#include <string_view>

#include "app/frontend/Pixels.h"

namespace starlume::frontend {

struct LinearColour {
    float r, g, b;
};

// The colour of a black body of `kelvin` (1,000 to 40,000 K) as seen, brightest channel 1.
LinearColour TemperatureColour(float kelvin);

// The disc fills the middle half of the picture; the corona reaches its edge.
Pixels StarPicture(float kelvin, int size = 256);
Pixels SpiralGalaxyPicture(std::string_view seedName, int size = 512);

} // namespace starlume::frontend
