#pragma once

#include "catalogue/ephemeris/EclipticPosition.h"
#include "catalogue/ephemeris/Instant.h"

namespace starlume::ephemeris {

// Geocentric position of the Moon (ELP 2000-82B) referred to the mean ecliptic and equinox of
// J2000.0; the distance is in kilometres, centre to centre.
EclipticPosition moonGeocentricPosition(Instant instant);

} // namespace starlume::ephemeris
