#pragma once

#include "catalogue/ephemeris/EclipticPosition.h"
#include "catalogue/ephemeris/Instant.h"

namespace starlume::ephemeris {

// Osculating orbital elements of a comet, angles referred to the ecliptic and equinox of J2000.0
// (the usual form of published comet elements). An eccentricity below 1 is an ellipse, 1 a
// parabola and above 1 a hyperbola.
struct CometElements {
    double perihelionDistanceAu = 0.0; // q
    double eccentricity = 0.0; // e
    double inclinationDeg = 0.0; // i
    double argumentOfPerihelionDeg = 0.0; // small omega
    double ascendingNodeDeg = 0.0; // capital omega
    double perihelionJulianDayTt = 0.0; // T, time of perihelion passage
};

// Heliocentric position on the unperturbed two-body orbit; the distance is in AU.
// Throws std::invalid_argument when q is not positive or e is negative or not finite.
EclipticPosition cometHeliocentricPosition(const CometElements& elements, Instant instant);

// Orbital period in days of an elliptic orbit (e < 1); throws std::invalid_argument otherwise.
double cometOrbitalPeriodDays(const CometElements& elements);

} // namespace starlume::ephemeris
