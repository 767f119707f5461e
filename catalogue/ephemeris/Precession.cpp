#include "catalogue/ephemeris/Precession.h"

#include <cmath>
#include <numbers>

namespace starlume::ephemeris {

namespace {
constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kRadPerArcsec = kRadPerDeg / 3600.0;
} // namespace

EclipticPosition precessEcliptic(const EclipticPosition& position, Instant fromEpoch, Instant toEpoch) {
    // T: centuries from J2000 to the starting epoch; t: centuries from there to the final epoch.
    const double T = fromEpoch.centuriesSinceJ2000();
    const double t = toEpoch.centuriesSinceJ2000() - T;

    // eta: inclination of the final ecliptic on the starting one; pi: longitude of its node;
    // p: general precession in longitude.
    const double eta =
        ((47.0029 - 0.06603 * T + 0.000598 * T * T) * t + (-0.03302 + 0.000598 * T) * t * t + 0.000060 * t * t * t) *
        kRadPerArcsec;
    const double pi =
        174.876384 * kRadPerDeg +
        ((3289.4789 * T + 0.60622 * T * T) - (869.8089 + 0.50491 * T) * t + 0.03536 * t * t) * kRadPerArcsec;
    const double p =
        ((5029.0966 + 2.22226 * T - 0.000042 * T * T) * t + (1.11113 - 0.000042 * T) * t * t - 0.000006 * t * t * t) *
        kRadPerArcsec;

    const double lon0 = position.longitudeDeg * kRadPerDeg;
    const double lat0 = position.latitudeDeg * kRadPerDeg;
    const double a = std::cos(eta) * std::cos(lat0) * std::sin(pi - lon0) - std::sin(eta) * std::sin(lat0);
    const double b = std::cos(lat0) * std::cos(pi - lon0);
    const double c = std::cos(eta) * std::sin(lat0) + std::sin(eta) * std::cos(lat0) * std::sin(pi - lon0);

    const double lon = p + pi - std::atan2(a, b);
    return {normalizeDegrees(lon / kRadPerDeg), std::asin(c) / kRadPerDeg, position.distance};
}

} // namespace starlume::ephemeris
