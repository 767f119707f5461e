#pragma once

namespace starlume::ephemeris {

// Rectangular coordinates in an ecliptic frame: x towards the equinox, y 90 degrees east along
// the ecliptic, z towards the ecliptic north pole (a right-handed frame).
struct EclipticVector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Spherical ecliptic coordinates. The distance unit is the caller's (AU or km).
struct EclipticPosition {
    double longitudeDeg = 0.0; // [0, 360)
    double latitudeDeg = 0.0; // [-90, 90]
    double distance = 0.0;
};

EclipticVector toRectangular(const EclipticPosition& position);
EclipticPosition toSpherical(const EclipticVector& vector);

// Angle between the two directions, in degrees; distances are ignored.
double angularSeparationDeg(const EclipticPosition& a, const EclipticPosition& b);

// Wraps an angle into [0, 360).
double normalizeDegrees(double degrees);

inline constexpr double kKilometresPerAu = 149597870.7;

} // namespace starlume::ephemeris
