#include "catalogue/ephemeris/Instant.h"

#include <libnova/dynamical_time.h>

namespace starlume::ephemeris {

Instant Instant::fromUtc(const CivilDateTime& utc) { return fromUtcJulianDay(julianDay(utc)); }

Instant Instant::fromUtcJulianDay(double julianDayUtc) {
    const double deltaTSeconds = ln_get_dynamical_time_diff(julianDayUtc);
    return Instant(julianDayUtc + deltaTSeconds / 86400.0);
}

double Instant::centuriesSinceJ2000() const { return (julianDayTt_ - kJulianDayJ2000) / 36525.0; }

} // namespace starlume::ephemeris
