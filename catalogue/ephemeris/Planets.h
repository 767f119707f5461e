#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "catalogue/ephemeris/EclipticPosition.h"
#include "catalogue/ephemeris/Instant.h"

namespace starlume::ephemeris {

enum class Planet { Mercury, Venus, Earth, Mars, Jupiter, Saturn, Uranus, Neptune };

inline constexpr std::array<Planet, 8> kPlanets = {Planet::Mercury, Planet::Venus,  Planet::Earth,  Planet::Mars,
                                                   Planet::Jupiter, Planet::Saturn, Planet::Uranus, Planet::Neptune};

std::string_view planetName(Planet planet); // "Mercury" ... "Neptune"
std::optional<Planet> planetFromName(std::string_view name); // exact, case-sensitive

// Heliocentric position (VSOP87) referred to the mean ecliptic and equinox of J2000.0; the
// distance is in AU. Throws std::invalid_argument for a value outside the enumeration.
EclipticPosition heliocentricPosition(Planet planet, Instant instant);

} // namespace starlume::ephemeris
