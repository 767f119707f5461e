#pragma once
// The text of one dimension label of a probe: the value in metres or feet (x 3.28) with two
// decimals and its unit, or a bare line break for a value of 0 or less, then the coloured caption
// of the dimension (width, depth, and height for every later one).
#include <string>

#include "explorer/satellites/Satellite.h"

namespace starlume {

std::string DimensionLabel(float metres, MeasurementUnit unit, std::size_t dimension);

} // namespace starlume
