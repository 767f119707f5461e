#include "catalogue/ephemeris/Precession.h"

#include <gtest/gtest.h>

namespace starlume::ephemeris {
namespace {

const Instant kJ2000 = Instant::fromTerrestrialJulianDay(kJulianDayJ2000);

TEST(Precession, MatchesTheTextbookReductionOfVenusToAnAncientEquinox) {
    // Venus at J2000.0 coordinates (149.48194, +1.76549) referred to the equinox of
    // -214 June 30.0 TD gives (118.704, +1.615).
    const EclipticPosition moved =
        precessEcliptic({149.48194, 1.76549, 1.0}, kJ2000, Instant::fromTerrestrialJulianDay(1643074.5));
    EXPECT_NEAR(moved.longitudeDeg, 118.704, 0.001);
    EXPECT_NEAR(moved.latitudeDeg, 1.615, 0.001);
    EXPECT_DOUBLE_EQ(moved.distance, 1.0);
}

TEST(Precession, LongitudesGrowByAboutFiftyArcsecondsAYearAndTheReductionReverses) {
    const Instant year2050 = Instant::fromTerrestrialJulianDay(kJulianDayJ2000 + 50 * 365.25);
    for (const EclipticPosition start : {EclipticPosition{0.0, 0.0, 1.0}, EclipticPosition{123.4, -5.6, 1.0},
                                         EclipticPosition{359.9, 30.0, 1.0}, EclipticPosition{270.0, 85.0, 1.0}}) {
        SCOPED_TRACE(start.longitudeDeg);
        const EclipticPosition later = precessEcliptic(start, kJ2000, year2050);
        if (start.latitudeDeg < 45.0) {
            const double gain = normalizeDegrees(later.longitudeDeg - start.longitudeDeg + 180.0) - 180.0;
            EXPECT_NEAR(gain, 50 * 50.29 / 3600.0, 0.01);
        }
        const EclipticPosition back = precessEcliptic(later, year2050, kJ2000);
        EXPECT_LT(angularSeparationDeg(back, start), 1e-9);
    }
}

} // namespace
} // namespace starlume::ephemeris
