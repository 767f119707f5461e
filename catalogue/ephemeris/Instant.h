#pragma once

#include "catalogue/ephemeris/CivilDateTime.h"

namespace starlume::ephemeris {

// A moment on the uniform time scale the planetary and lunar theories use (Terrestrial Time,
// which for these positions is the same as Barycentric Dynamical Time). Civil dates are UTC;
// the step between the two (Delta T, about a minute today) is applied when converting.
class Instant {
public:
    // Throws std::invalid_argument for a date-time that is not valid.
    static Instant fromUtc(const CivilDateTime& utc);
    static Instant fromUtcJulianDay(double julianDayUtc);
    static Instant fromTerrestrialJulianDay(double julianDayTt) { return Instant(julianDayTt); }

    double terrestrialJulianDay() const { return julianDayTt_; }

    // Julian centuries of 36525 days since J2000.0 (2000-01-01 12:00 TT).
    double centuriesSinceJ2000() const;

private:
    explicit Instant(double julianDayTt) : julianDayTt_(julianDayTt) {}
    double julianDayTt_;
};

inline constexpr double kJulianDayJ2000 = 2451545.0;

} // namespace starlume::ephemeris
