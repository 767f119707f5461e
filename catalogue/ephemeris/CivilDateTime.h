#pragma once

namespace starlume::ephemeris {

// A calendar date and time of day in the proleptic Gregorian calendar, with no time zone attached.
struct CivilDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    double second = 0.0;

    friend bool operator==(const CivilDateTime&, const CivilDateTime&) = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);

// Years 1 to 9999, a real day of the month, 00:00:00 to 23:59:59.999...
bool isValid(const CivilDateTime& dateTime);

// Days elapsed since 0001-01-01 00:00 (day 0), fractional part included.
// Throws std::invalid_argument for a date-time that is not valid.
double daysSinceCommonEra(const CivilDateTime& dateTime);

// Julian day number of the date-time, in whatever time scale the date-time is read in.
// Throws std::invalid_argument for a date-time that is not valid.
double julianDay(const CivilDateTime& dateTime);

// Julian day of 0001-01-01 00:00 in the proleptic Gregorian calendar.
inline constexpr double kJulianDayOfCommonEra = 1721425.5;

} // namespace starlume::ephemeris
