#include "catalogue/ephemeris/CometOrbit.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace starlume::ephemeris {
namespace {

constexpr double kGauss = 0.01720209895;
constexpr double kDeg = 180.0 / std::numbers::pi;
constexpr double kPerihelionJd = 2446470.95891;

double meanMotion(double q, double e) {
    const double a = q / std::abs(1.0 - e);
    return kGauss / (a * std::sqrt(a));
}

// Points whose distance and true anomaly follow from the textbook relations of each conic,
// worked backwards from the anomaly to the time.
struct ConicCase {
    const char* name;
    double q, e;
    double daysFromPerihelion;
    double radiusAu;
    double trueAnomalyDeg;
};

std::vector<ConicCase> conicCases() {
    const double e = 0.9673, q = 0.5871, a = q / (1 - e);
    const double halfPeriod = std::numbers::pi / meanMotion(q, e);
    const double parabolaDays = 4.0 * std::numbers::sqrt2 * std::pow(2.0, 1.5) / (3.0 * kGauss);
    const double he = 1.5, hq = 1.0, ha = hq / (he - 1);
    return {
        {"ellipse at perihelion", q, e, 0.0, q, 0.0},
        {"ellipse at aphelion", q, e, halfPeriod, a * (1 + e), 180.0},
        {"ellipse at E = 90 deg", q, e, (std::numbers::pi / 2 - e) / meanMotion(q, e), a, std::acos(-e) * kDeg},
        {"ellipse before perihelion", q, e, -(std::numbers::pi / 2 - e) / meanMotion(q, e), a, -std::acos(-e) * kDeg},
        {"circle after a quarter period", 2.0, 0.0, std::numbers::pi / meanMotion(2.0, 0.0) / 2, 2.0, 90.0},
        {"parabola at 90 deg", 2.0, 1.0, parabolaDays, 4.0, 90.0},
        {"parabola at -90 deg", 2.0, 1.0, -parabolaDays, 4.0, -90.0},
        {"hyperbola at H = 1", hq, he, (he * std::sinh(1.0) - 1.0) / meanMotion(hq, he),
         ha * (he * std::cosh(1.0) - 1.0), 2 * std::atan(std::sqrt((he + 1) / (he - 1)) * std::tanh(0.5)) * kDeg},
    };
}

TEST(CometOrbit, PlacesTheBodyAtTheDistanceAndAnomalyOfItsConic) {
    for (const ConicCase& c : conicCases()) {
        SCOPED_TRACE(c.name);
        // With the argument of perihelion set to minus the expected true anomaly, the body must sit
        // exactly on the ascending node: on the ecliptic, at the node's longitude.
        const CometElements elements{c.q, c.e, 40.0, -c.trueAnomalyDeg, 75.0, kPerihelionJd};
        const EclipticPosition p = cometHeliocentricPosition(
            elements, Instant::fromTerrestrialJulianDay(kPerihelionJd + c.daysFromPerihelion));
        EXPECT_NEAR(p.distance, c.radiusAu, 1e-9 * c.radiusAu);
        EXPECT_NEAR(p.latitudeDeg, 0.0, 1e-7);
        EXPECT_NEAR(p.longitudeDeg, 75.0, 1e-7);
    }
}

TEST(CometOrbit, HalleyReachesPerihelionDistanceAtPerihelionTimeEveryPeriod) {
    // Comet Halley's 1986 orbit, approximately.
    const CometElements halley{0.5871, 0.9673, 162.24, 111.87, 58.86, kPerihelionJd};
    const double period = cometOrbitalPeriodDays(halley);
    EXPECT_NEAR(period / 365.25, 76.1, 0.2);

    const auto at = [&](double days) {
        return cometHeliocentricPosition(halley, Instant::fromTerrestrialJulianDay(kPerihelionJd + days));
    };
    EXPECT_NEAR(at(0.0).distance, 0.5871, 1e-12);
    EXPECT_NEAR(at(period).distance, 0.5871, 1e-9);
    EXPECT_NEAR(at(-3 * period).distance, 0.5871, 1e-9);
    for (double days : {1.0, 30.0, 400.0, 9000.0}) {
        SCOPED_TRACE(days);
        EXPECT_GT(at(days).distance, 0.5871);
        EXPECT_NEAR(at(days).distance, at(-days).distance, 1e-9);
    }
    // Perihelion lies at latitude asin(sin(omega) sin(i)) above the ecliptic.
    EXPECT_NEAR(at(0.0).latitudeDeg, std::asin(std::sin(111.87 / kDeg) * std::sin(162.24 / kDeg)) * kDeg, 1e-9);
}

TEST(CometOrbit, RefusesElementsWithoutAnOrbit) {
    const Instant when = Instant::fromTerrestrialJulianDay(kPerihelionJd);
    for (const CometElements& bad :
         {CometElements{0.0, 0.5, 0, 0, 0, kPerihelionJd}, CometElements{-1.0, 0.5, 0, 0, 0, 0},
          CometElements{1.0, -0.1, 0, 0, 0, 0}, CometElements{1.0, std::nan(""), 0, 0, 0, 0},
          CometElements{std::numeric_limits<double>::infinity(), 0.5, 0, 0, 0, 0}}) {
        EXPECT_THROW(cometHeliocentricPosition(bad, when), std::invalid_argument);
    }
    EXPECT_THROW(cometOrbitalPeriodDays({1.0, 1.0, 0, 0, 0, 0}), std::invalid_argument);
}

} // namespace
} // namespace starlume::ephemeris
