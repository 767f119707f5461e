#pragma once
// How a star is drawn from its record: its colour from its surface temperature (the colour of a
// glowing body at that temperature, from deep orange-red below 3,000 K through the Sun's
// yellow-white to blue-white above 10,000 K) and its size from its radius in solar radii, on a
// logarithmic scale so that a red dwarf and a supergiant both fit the view.
#include <optional>
#include <string_view>

#include "engine/math/Vector.h"

namespace starlume::star_look {

// The first number in a record's text: "about 9,900 K" gives 9900, "about 0.0016 times the Sun"
// 0.0016, "\u22121.46" (with the minus sign of the records) -1.46; none without a number.
std::optional<float> FirstNumber(std::string_view text);
sl::Color ColourOfTemperature(float kelvin);
// Display radius in scene units for a radius in solar radii; the Sun is `sunRadius` units.
float DisplayRadius(float solarRadii, float sunRadius);

} // namespace starlume::star_look
