#include "catalogue/ephemeris/Moon.h"

#include <libnova/lunar.h>

namespace starlume::ephemeris {

EclipticPosition moonGeocentricPosition(Instant instant) {
    // Precision 0 keeps every term of the series. The result is J2000 ecliptic rectangular, in km.
    ln_rect_posn moon{};
    ln_get_lunar_geo_posn(instant.terrestrialJulianDay(), &moon, 0.0);
    return toSpherical(EclipticVector{moon.X, moon.Y, moon.Z});
}

} // namespace starlume::ephemeris
