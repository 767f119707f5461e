#include "catalogue/ephemeris/Planets.h"

#include <libnova/earth.h>
#include <libnova/jupiter.h>
#include <libnova/mars.h>
#include <libnova/mercury.h>
#include <libnova/neptune.h>
#include <libnova/saturn.h>
#include <libnova/uranus.h>
#include <libnova/venus.h>

#include <stdexcept>

namespace starlume::ephemeris {

namespace {

using HelioFunction = void (*)(double, ln_helio_posn*);

HelioFunction helioFunctionFor(Planet planet) {
    switch (planet) {
    case Planet::Mercury: return ln_get_mercury_helio_coords;
    case Planet::Venus: return ln_get_venus_helio_coords;
    case Planet::Earth: return ln_get_earth_helio_coords;
    case Planet::Mars: return ln_get_mars_helio_coords;
    case Planet::Jupiter: return ln_get_jupiter_helio_coords;
    case Planet::Saturn: return ln_get_saturn_helio_coords;
    case Planet::Uranus: return ln_get_uranus_helio_coords;
    case Planet::Neptune: return ln_get_neptune_helio_coords;
    }
    throw std::invalid_argument("unknown planet");
}

} // namespace

std::string_view planetName(Planet planet) {
    switch (planet) {
    case Planet::Mercury: return "Mercury";
    case Planet::Venus: return "Venus";
    case Planet::Earth: return "Earth";
    case Planet::Mars: return "Mars";
    case Planet::Jupiter: return "Jupiter";
    case Planet::Saturn: return "Saturn";
    case Planet::Uranus: return "Uranus";
    case Planet::Neptune: return "Neptune";
    }
    throw std::invalid_argument("unknown planet");
}

std::optional<Planet> planetFromName(std::string_view name) {
    for (Planet planet : kPlanets)
        if (planetName(planet) == name) return planet;
    return std::nullopt;
}

EclipticPosition heliocentricPosition(Planet planet, Instant instant) {
    // libnova evaluates VSOP87 in the J2000 frame already (its longitudes exceed the textbook
    // equinox-of-date values by exactly the precession since J2000), so no rotation is needed here.
    ln_helio_posn helio{};
    helioFunctionFor(planet)(instant.terrestrialJulianDay(), &helio);
    return {normalizeDegrees(helio.L), helio.B, helio.R};
}

} // namespace starlume::ephemeris
