#include "catalogue/ephemeris/CivilDateTime.h"

#include <stdexcept>

namespace starlume::ephemeris {

namespace {

// Whole days from 0001-01-01 to the given date: 365 per year plus the leap days before it,
// plus the days of the earlier months of its own year.
long long daysBeforeDate(int year, int month, int day) {
    const long long yearsBefore = year - 1;
    long long days = yearsBefore * 365 + yearsBefore / 4 - yearsBefore / 100 + yearsBefore / 400;
    for (int m = 1; m < month; ++m) days += daysInMonth(year, m);
    return days + (day - 1);
}

} // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isValid(const CivilDateTime& t) {
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= daysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 &&
           t.second >= 0.0 && t.second < 60.0;
}

double daysSinceCommonEra(const CivilDateTime& t) {
    if (!isValid(t)) throw std::invalid_argument("not a valid calendar date and time");
    const double dayFraction = (t.hour * 3600.0 + t.minute * 60.0 + t.second) / 86400.0;
    return static_cast<double>(daysBeforeDate(t.year, t.month, t.day)) + dayFraction;
}

double julianDay(const CivilDateTime& t) { return kJulianDayOfCommonEra + daysSinceCommonEra(t); }

} // namespace starlume::ephemeris
