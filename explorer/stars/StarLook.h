#pragma once
// How a star is drawn from its record: its colour from its surface temperature (the colour of a
// glowing body at that temperature, from deep orange-red below 3,000 K through the Sun's
// yellow-white to blue-white above 10,000 K) and its size from its radius in solar radii, on a
// logarithmic scale so that a red dwarf and a supergiant both fit the view.
#include <optional>
#include <string_view>

#include "engine/math/Vector.h"

namespace starlume::star_look {

// The first number in a record's temperature text ("about 9,900 K" gives 9900); none without one.
std::optional<float> ParseKelvin(std::string_view text);
sl::Color ColourOfTemperature(float kelvin);
// Display radius in scene units for a radius in solar radii; the Sun is `sunRadius` units.
float DisplayRadius(float solarRadii, float sunRadius);

} // namespace starlume::star_look
