#pragma once
// Calendar arithmetic on local date-times of minute precision, in the proleptic Gregorian
// calendar. The functions accept any year so that a step past the supported range can be
// computed and then clamped.
#include <cstdint>
#include <string>

#include "catalogue/ephemeris/CivilDateTime.h"

namespace starlume {

// A local (wall-clock) date and time; the orbit calculator keeps its seconds at zero.
using LocalDateTime = ephemeris::CivilDateTime;

// Whole days from 0001-01-01 to the date (negative before it).
std::int64_t DaysFromCivil(int year, int month, int day);

// Day of the week of a date, Sunday 0 to Saturday 6.
int DayOfWeek(int year, int month, int day);

// Seconds dropped.
LocalDateTime TruncateToMinute(const LocalDateTime& dateTime);

LocalDateTime AddMinutes(const LocalDateTime& dateTime, std::int64_t minutes);
LocalDateTime AddDays(const LocalDateTime& dateTime, std::int64_t days);
// Keeps the day of the month where it exists, otherwise takes the month's last day.
LocalDateTime AddMonths(const LocalDateTime& dateTime, std::int64_t months);
LocalDateTime AddYears(const LocalDateTime& dateTime, std::int64_t years);

// The first and last minutes the calculator can show: 0001-01-01 00:00 and 9999-12-31 23:59.
LocalDateTime EarliestSupportedMinute();
LocalDateTime LatestSupportedMinute();
// A date-time outside the supported range becomes the nearest end of it.
LocalDateTime ClampToSupportedRange(const LocalDateTime& dateTime);

// Days since 0001-01-01 00:00, fraction of the day included.
double DaysSinceCommonEra(const LocalDateTime& dateTime);

// "YYYY-MM-DD HH:MM", as inspectors and logs show a local time.
std::string FormatLocalDateTime(const LocalDateTime& dateTime);

// Year, month, day, hour and minute all equal.
bool SameMinute(const LocalDateTime& a, const LocalDateTime& b);

} // namespace starlume
