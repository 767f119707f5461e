#pragma once

#include "catalogue/ephemeris/EclipticPosition.h"
#include "catalogue/ephemeris/Instant.h"

namespace starlume::ephemeris {

// Refers ecliptic coordinates given for the mean ecliptic and equinox of one epoch to those of
// another (the IAU 1976 precession in its ecliptic form). The distance is carried over unchanged.
EclipticPosition precessEcliptic(const EclipticPosition& position, Instant fromEpoch, Instant toEpoch);

} // namespace starlume::ephemeris
