#include "catalogue/ephemeris/CometOrbit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace starlume::ephemeris {

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kGaussianGravity = 0.01720209895; // k: radians per day for a = 1 AU
// Orbits this close to e = 1 are solved as parabolas: the ellipse or hyperbola equations lose
// precision there, while the parabola differs from them by terms of order |1 - e|.
constexpr double kParabolicBand = 1e-7;

struct OrbitPlanePoint {
    double radius;
    double trueAnomaly; // radians
};

void requireValid(const CometElements& el) {
    if (!(el.perihelionDistanceAu > 0.0) || !std::isfinite(el.perihelionDistanceAu) || !(el.eccentricity >= 0.0) ||
        !std::isfinite(el.eccentricity))
        throw std::invalid_argument("comet elements need q > 0 and a finite e >= 0");
}

// Kepler's equation E - e sin E = M by Newton's method, M reduced to [-pi, pi].
double solveEllipticAnomaly(double meanAnomaly, double e) {
    const double M = std::remainder(meanAnomaly, 2.0 * std::numbers::pi);
    double E = e < 0.8 ? M : std::copysign(std::numbers::pi, M);
    for (int i = 0; i < 100; ++i) {
        const double step = (E - e * std::sin(E) - M) / (1.0 - e * std::cos(E));
        E -= step;
        if (std::abs(step) < 1e-15) break;
    }
    return E;
}

// e sinh H - H = M by Newton's method, started where the asymptotic form puts the root.
double solveHyperbolicAnomaly(double M, double e) {
    double H = std::asinh(M / e);
    for (int i = 0; i < 200; ++i) {
        const double step = (e * std::sinh(H) - H - M) / (e * std::cosh(H) - 1.0);
        H -= step;
        if (std::abs(step) < 1e-15 * std::max(1.0, std::abs(H))) break;
    }
    return H;
}

OrbitPlanePoint ellipticPoint(double q, double e, double daysFromPerihelion) {
    const double a = q / (1.0 - e);
    const double meanMotion = kGaussianGravity / (a * std::sqrt(a));
    const double E = solveEllipticAnomaly(meanMotion * daysFromPerihelion, e);
    const double nu = 2.0 * std::atan2(std::sqrt(1.0 + e) * std::sin(E / 2.0), std::sqrt(1.0 - e) * std::cos(E / 2.0));
    return {a * (1.0 - e * std::cos(E)), nu};
}

OrbitPlanePoint hyperbolicPoint(double q, double e, double daysFromPerihelion) {
    const double a = q / (e - 1.0);
    const double meanMotion = kGaussianGravity / (a * std::sqrt(a));
    const double H = solveHyperbolicAnomaly(meanMotion * daysFromPerihelion, e);
    const double nu = 2.0 * std::atan(std::sqrt((e + 1.0) / (e - 1.0)) * std::tanh(H / 2.0));
    return {a * (e * std::cosh(H) - 1.0), nu};
}

// Barker's equation s^3 + 3 s = W with s = tan(nu / 2), solved in closed form. Solving for |W|
// and restoring the sign avoids the cancellation the formula suffers for large negative W.
OrbitPlanePoint parabolicPoint(double q, double daysFromPerihelion) {
    const double W = 3.0 * kGaussianGravity / (std::numbers::sqrt2 * q * std::sqrt(q)) * daysFromPerihelion;
    const double halfW = std::abs(W) / 2.0;
    const double Y = std::cbrt(halfW + std::sqrt(halfW * halfW + 1.0));
    const double s = std::copysign(Y - 1.0 / Y, W);
    return {q * (1.0 + s * s), 2.0 * std::atan(s)};
}

} // namespace

EclipticPosition cometHeliocentricPosition(const CometElements& el, Instant instant) {
    requireValid(el);
    const double q = el.perihelionDistanceAu;
    const double e = el.eccentricity;
    const double days = instant.terrestrialJulianDay() - el.perihelionJulianDayTt;

    OrbitPlanePoint point{};
    if (std::abs(e - 1.0) < kParabolicBand) point = parabolicPoint(q, days);
    else if (e < 1.0) point = ellipticPoint(q, e, days);
    else point = hyperbolicPoint(q, e, days);

    // Rotate from the orbit plane (x towards perihelion) into the ecliptic frame.
    const double u = el.argumentOfPerihelionDeg * kRadPerDeg + point.trueAnomaly; // argument of latitude
    const double node = el.ascendingNodeDeg * kRadPerDeg;
    const double incl = el.inclinationDeg * kRadPerDeg;
    const double r = point.radius;
    const EclipticVector v{r * (std::cos(node) * std::cos(u) - std::sin(node) * std::sin(u) * std::cos(incl)),
                           r * (std::sin(node) * std::cos(u) + std::cos(node) * std::sin(u) * std::cos(incl)),
                           r * std::sin(u) * std::sin(incl)};
    return toSpherical(v);
}

double cometOrbitalPeriodDays(const CometElements& el) {
    requireValid(el);
    if (el.eccentricity >= 1.0 - kParabolicBand) throw std::invalid_argument("only an elliptic orbit has a period");
    const double a = el.perihelionDistanceAu / (1.0 - el.eccentricity);
    return 2.0 * std::numbers::pi * a * std::sqrt(a) / kGaussianGravity;
}

} // namespace starlume::ephemeris
