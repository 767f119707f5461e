#include "catalogue/ephemeris/EclipticPosition.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace starlume::ephemeris {

namespace {
constexpr double kRadPerDeg = std::numbers::pi / 180.0;
}

double normalizeDegrees(double degrees) {
    const double wrapped = std::fmod(degrees, 360.0);
    const double positive = wrapped < 0.0 ? wrapped + 360.0 : wrapped;
    return positive >= 360.0 ? 0.0 : positive; // -1e-17 + 360 rounds to 360
}

EclipticVector toRectangular(const EclipticPosition& p) {
    const double lon = p.longitudeDeg * kRadPerDeg;
    const double lat = p.latitudeDeg * kRadPerDeg;
    return {p.distance * std::cos(lat) * std::cos(lon), p.distance * std::cos(lat) * std::sin(lon),
            p.distance * std::sin(lat)};
}

EclipticPosition toSpherical(const EclipticVector& v) {
    const double distance = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (distance == 0.0) return {};
    return {normalizeDegrees(std::atan2(v.y, v.x) / kRadPerDeg),
            std::asin(std::clamp(v.z / distance, -1.0, 1.0)) / kRadPerDeg, distance};
}

double angularSeparationDeg(const EclipticPosition& a, const EclipticPosition& b) {
    // The cross/dot form stays accurate for tiny angles, where acos of the dot product does not.
    const EclipticVector u = toRectangular({a.longitudeDeg, a.latitudeDeg, 1.0});
    const EclipticVector v = toRectangular({b.longitudeDeg, b.latitudeDeg, 1.0});
    const double cx = u.y * v.z - u.z * v.y;
    const double cy = u.z * v.x - u.x * v.z;
    const double cz = u.x * v.y - u.y * v.x;
    const double dot = u.x * v.x + u.y * v.y + u.z * v.z;
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), dot) / kRadPerDeg;
}

} // namespace starlume::ephemeris
