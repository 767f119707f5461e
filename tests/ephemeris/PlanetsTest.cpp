#include "catalogue/ephemeris/Planets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "catalogue/ephemeris/Precession.h"

namespace starlume::ephemeris {
namespace {

constexpr double kArcminute = 1.0 / 60.0;
constexpr double kArcsecond = 1.0 / 3600.0;

// Worked examples of the standard astronomical-algorithms textbook, 0h TD, referred to the mean
// equinox of date; the textbook sums a truncated VSOP87, good to about an arcsecond.
struct TextbookCase {
    Planet planet;
    double julianDayTt;
    double longitudeDeg, latitudeDeg, distanceAu;
};

TEST(Planets, AgreeWithTextbookPositionsOnceReferredToTheEquinoxOfDate) {
    const TextbookCase cases[] = {
        {Planet::Venus, 2448976.5, 26.11428, -2.62070, 0.724603}, // 1992 December 20
        {Planet::Earth, 2448976.5, 88.35704, 0.00014, 0.983824}, // 1992 December 20
        {Planet::Earth, 2448908.5, 19.907372, -0.000179, 0.99760775}, // 1992 October 13
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << planetName(c.planet) << " JD " << c.julianDayTt);
        const Instant instant = Instant::fromTerrestrialJulianDay(c.julianDayTt);
        const EclipticPosition j2000 = heliocentricPosition(c.planet, instant);
        const EclipticPosition ofDate =
            precessEcliptic(j2000, Instant::fromTerrestrialJulianDay(kJulianDayJ2000), instant);
        EXPECT_NEAR(ofDate.longitudeDeg, c.longitudeDeg, 2 * kArcsecond);
        EXPECT_NEAR(ofDate.latitudeDeg, c.latitudeDeg, 2 * kArcsecond);
        EXPECT_NEAR(ofDate.distance, c.distanceAu, 2e-6);
        // The J2000 longitude differs from the equinox-of-date one by the precession since then
        // (about 0.1 degree in 1992), which a mix-up of the two frames would lose.
        EXPECT_GT(j2000.longitudeDeg - ofDate.longitudeDeg, 0.09);
    }
}

// The published low-precision Keplerian elements with linear rates (mean ecliptic and equinox of
// J2000, fitted to 1800-2050): a, e, I, L, longitude of perihelion, longitude of the node, each
// with its rate per Julian century. Earth's row is the Earth-Moon barycentre.
struct KeplerianElements {
    Planet planet;
    double a, e, inclination, meanLongitude, perihelionLongitude, nodeLongitude;
    double aRate, eRate, inclinationRate, meanLongitudeRate, perihelionRate, nodeRate;
    double toleranceDeg; // over the span the rates were fitted to
    double extrapolatedToleranceDeg; // beyond it, where the linear rates drift
};

const KeplerianElements kApproximateElements[] = {
    {Planet::Mercury, 0.38709927, 0.20563593, 7.00497902, 252.25032350, 77.45779628, 48.33076593, 0.00000037,
     0.00001906, -0.00594749, 149472.67411175, 0.16047689, -0.12534081, 5 * kArcminute, 5 * kArcminute},
    {Planet::Venus, 0.72333566, 0.00677672, 3.39467605, 181.97909950, 131.60246718, 76.67984255, 0.00000390,
     -0.00004107, -0.00078890, 58517.81538729, 0.00268329, -0.27769418, 5 * kArcminute, 5 * kArcminute},
    {Planet::Earth, 1.00000261, 0.01671123, -0.00001531, 100.46457166, 102.93768193, 0.0, 0.00000562, -0.00004392,
     -0.01294668, 35999.37244981, 0.32327364, 0.0, 5 * kArcminute, 5 * kArcminute},
    {Planet::Mars, 1.52371034, 0.09339410, 1.84969142, -4.55343205, -23.94362959, 49.55953891, 0.00001847, 0.00007882,
     -0.00813131, 19140.30268499, 0.44441088, -0.29257343, 5 * kArcminute, 5 * kArcminute},
    {Planet::Jupiter, 5.20288700, 0.04838624, 1.30439695, 34.39644051, 14.72847983, 100.47390909, -0.00011607,
     -0.00013253, -0.00183714, 3034.74612775, 0.21252668, 0.20469106, 15 * kArcminute, 25 * kArcminute},
    {Planet::Saturn, 9.53667594, 0.05386179, 2.48599187, 49.95424423, 92.59887831, 113.66242448, -0.00125060,
     -0.00050991, 0.00193609, 1222.49362201, -0.41897216, -0.28867794, 15 * kArcminute, 25 * kArcminute},
    {Planet::Uranus, 19.18916464, 0.04725744, 0.77263783, 313.23810451, 170.95427630, 74.01692503, -0.00196176,
     -0.00004397, -0.00242939, 428.48202785, 0.40805281, 0.04240589, 15 * kArcminute, 25 * kArcminute},
    {Planet::Neptune, 30.06992276, 0.00859048, 1.77004347, -55.12002969, 44.96476227, 131.78422574, 0.00026291,
     0.00005105, 0.00035372, 218.45945325, -0.32241464, -0.00508664, 15 * kArcminute, 25 * kArcminute},
};

// Position on the Keplerian ellipse, solved independently of the library's own orbit code.
EclipticPosition keplerianPosition(const KeplerianElements& k, double centuries) {
    constexpr double rad = std::numbers::pi / 180.0;
    const double a = k.a + k.aRate * centuries;
    const double e = k.e + k.eRate * centuries;
    const double inclination = (k.inclination + k.inclinationRate * centuries) * rad;
    const double meanLongitude = k.meanLongitude + k.meanLongitudeRate * centuries;
    const double perihelion = k.perihelionLongitude + k.perihelionRate * centuries;
    const double node = (k.nodeLongitude + k.nodeRate * centuries) * rad;
    const double argument = perihelion * rad - node;
    const double M = std::remainder((meanLongitude - perihelion) * rad, 2 * std::numbers::pi);
    double E = M + e * std::sin(M);
    for (int i = 0; i < 50; ++i) E -= (E - e * std::sin(E) - M) / (1 - e * std::cos(E));
    const double xp = a * (std::cos(E) - e);
    const double yp = a * std::sqrt(1 - e * e) * std::sin(E);
    const double cw = std::cos(argument), sw = std::sin(argument);
    const double cn = std::cos(node), sn = std::sin(node);
    const double ci = std::cos(inclination), si = std::sin(inclination);
    return toSpherical({(cw * cn - sw * sn * ci) * xp + (-sw * cn - cw * sn * ci) * yp,
                        (cw * sn + sw * cn * ci) * xp + (-sw * sn + cw * cn * ci) * yp,
                        (sw * si) * xp + (cw * si) * yp});
}

TEST(Planets, StayCloseToTheKeplerianElementsFrom1900To2100) {
    const double start = 2415020.5; // 1900 January 1
    const double fitEnd = 2469807.5; // 2050 January 1
    const double end = 2488069.5; // 2100 January 1
    for (const KeplerianElements& elements : kApproximateElements) {
        SCOPED_TRACE(planetName(elements.planet));
        double worstInFitDeg = 0.0;
        double worstExtrapolatedDeg = 0.0;
        double worstRelativeDistance = 0.0;
        // A step that is no simple fraction of any period samples every part of every orbit.
        for (double jd = start; jd <= end; jd += 131.3) {
            const Instant instant = Instant::fromTerrestrialJulianDay(jd);
            const EclipticPosition expected = keplerianPosition(elements, instant.centuriesSinceJ2000());
            const EclipticPosition actual = heliocentricPosition(elements.planet, instant);
            double& worst = jd < fitEnd ? worstInFitDeg : worstExtrapolatedDeg;
            worst = std::max(worst, angularSeparationDeg(actual, expected));
            worstRelativeDistance =
                std::max(worstRelativeDistance, std::abs(actual.distance - expected.distance) / expected.distance);
        }
        EXPECT_LT(worstInFitDeg, elements.toleranceDeg);
        EXPECT_LT(worstExtrapolatedDeg, elements.extrapolatedToleranceDeg);
        EXPECT_LT(worstRelativeDistance, 0.005);
    }
}

TEST(Planets, NamesRoundTrip) {
    for (Planet planet : kPlanets) EXPECT_EQ(planetFromName(planetName(planet)), planet);
    EXPECT_FALSE(planetFromName("Pluto"));
    EXPECT_FALSE(planetFromName("earth"));
}

} // namespace
} // namespace starlume::ephemeris
