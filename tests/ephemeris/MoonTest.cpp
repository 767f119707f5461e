#include "catalogue/ephemeris/Moon.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "catalogue/ephemeris/Planets.h"
#include "catalogue/ephemeris/Precession.h"

namespace starlume::ephemeris {
namespace {

TEST(Moon, AgreesWithTheTextbookExampleOnceReferredToTheEquinoxOfDate) {
    // 1992 April 12, 0h TD: geometric longitude 133.162655, latitude -3.229126 (mean equinox of
    // date), distance 368409.7 km; the textbook series is good to about 10 arcseconds.
    const Instant instant = Instant::fromTerrestrialJulianDay(2448724.5);
    const EclipticPosition j2000 = moonGeocentricPosition(instant);
    const EclipticPosition ofDate = precessEcliptic(j2000, Instant::fromTerrestrialJulianDay(kJulianDayJ2000), instant);
    EXPECT_NEAR(ofDate.longitudeDeg, 133.162655, 10.0 / 3600.0);
    EXPECT_NEAR(ofDate.latitudeDeg, -3.229126, 5.0 / 3600.0);
    EXPECT_NEAR(ofDate.distance, 368409.7, 20.0);
}

TEST(Moon, DistanceStaysBetweenPerigeeAndApogeeExtremes) {
    double nearest = 1e9;
    double farthest = 0.0;
    const double start = 2451545.0;
    for (double jd = start; jd < start + 6 * 365.25; jd += 1.37) { // 2000 to 2006
        const double distance = moonGeocentricPosition(Instant::fromTerrestrialJulianDay(jd)).distance;
        nearest = std::min(nearest, distance);
        farthest = std::max(farthest, distance);
    }
    EXPECT_GT(nearest, 356000.0);
    EXPECT_LT(farthest, 407000.0);
    // The samples do reach close perigees and far apogees, so the bounds above are not slack.
    EXPECT_LT(nearest, 358000.0);
    EXPECT_GT(farthest, 406000.0);
}

TEST(Moon, LinesUpWithTheSunDuringEclipses) {
    // The Sun's geocentric longitude is the Earth's heliocentric one plus 180 degrees.
    struct Eclipse {
        const char* name;
        CivilDateTime greatestUtc;
        double moonMinusEarthLongitudeDeg; // 0 when the Moon is opposite the Sun, 180 in front of it
    };
    const Eclipse eclipses[] = {
        {"total lunar 2022-11-08", {2022, 11, 8, 10, 59}, 0.0},
        {"total solar 2024-04-08", {2024, 4, 8, 18, 17}, 180.0},
        {"total solar 1999-08-11", {1999, 8, 11, 11, 3}, 180.0},
    };
    for (const Eclipse& eclipse : eclipses) {
        SCOPED_TRACE(eclipse.name);
        const Instant instant = Instant::fromUtc(eclipse.greatestUtc);
        const EclipticPosition moon = moonGeocentricPosition(instant);
        const EclipticPosition earth = heliocentricPosition(Planet::Earth, instant);
        const double offset =
            normalizeDegrees(moon.longitudeDeg - earth.longitudeDeg - eclipse.moonMinusEarthLongitudeDeg + 180.0) -
            180.0;
        EXPECT_NEAR(offset, 0.0, 0.1);
        EXPECT_LT(std::abs(moon.latitudeDeg), 0.6);
    }
}

} // namespace
} // namespace starlume::ephemeris
