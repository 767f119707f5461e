#include "catalogue/orbit/CalendarMath.h"

#include <cstdio>

namespace starlume {

namespace {

constexpr std::int64_t kMinutesPerDay = 24 * 60;

// Floor division, so that dates before the era's start come out right.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days from 1970-01-01 to a date (H. Hinnant's days_from_civil), valid for any year.
std::int64_t DaysFromUnixEpoch(std::int64_t y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct CivilDate {
    std::int64_t year;
    int month;
    int day;
};

CivilDate CivilFromUnixDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

const std::int64_t kUnixDaysOfCommonEra = DaysFromUnixEpoch(1, 1, 1);

int ClampedYear(std::int64_t year) {
    // Far beyond anything a calendar can show; keeps the conversion to int defined.
    if (year > 1'000'000) return 1'000'000;
    if (year < -1'000'000) return -1'000'000;
    return static_cast<int>(year);
}

int DaysInMonthOfAnyYear(std::int64_t year, int month) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap ? 29 : kDays[month - 1];
}

std::int64_t MinutesSinceCommonEra(const LocalDateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * kMinutesPerDay + t.hour * 60 + t.minute;
}

LocalDateTime FromMinutesSinceCommonEra(std::int64_t minutes) {
    const std::int64_t days = FloorDiv(minutes, kMinutesPerDay);
    const std::int64_t minuteOfDay = minutes - days * kMinutesPerDay;
    const CivilDate date = CivilFromUnixDays(days + kUnixDaysOfCommonEra);
    return {ClampedYear(date.year),
            date.month,
            date.day,
            static_cast<int>(minuteOfDay / 60),
            static_cast<int>(minuteOfDay % 60),
            0.0};
}

} // namespace

std::int64_t DaysFromCivil(int year, int month, int day) {
    return DaysFromUnixEpoch(year, month, day) - kUnixDaysOfCommonEra;
}

int DayOfWeek(int year, int month, int day) {
    // 1970-01-01 was a Thursday (4).
    const std::int64_t unixDays = DaysFromUnixEpoch(year, month, day);
    return static_cast<int>(unixDays - FloorDiv(unixDays + 4, 7) * 7 + 4);
}

LocalDateTime TruncateToMinute(const LocalDateTime& t) {
    LocalDateTime out = t;
    out.second = 0.0;
    return out;
}

LocalDateTime AddMinutes(const LocalDateTime& t, std::int64_t minutes) {
    LocalDateTime out = FromMinutesSinceCommonEra(MinutesSinceCommonEra(t) + minutes);
    out.second = t.second;
    return out;
}

LocalDateTime AddDays(const LocalDateTime& t, std::int64_t days) { return AddMinutes(t, days * kMinutesPerDay); }

LocalDateTime AddMonths(const LocalDateTime& t, std::int64_t months) {
    const std::int64_t monthIndex = static_cast<std::int64_t>(t.year) * 12 + (t.month - 1) + months;
    const std::int64_t year = FloorDiv(monthIndex, 12);
    const int month = static_cast<int>(monthIndex - year * 12) + 1;
    LocalDateTime out = t;
    out.year = ClampedYear(year);
    out.month = month;
    const int lastDay = DaysInMonthOfAnyYear(out.year, month);
    if (out.day > lastDay) out.day = lastDay;
    return out;
}

LocalDateTime AddYears(const LocalDateTime& t, std::int64_t years) { return AddMonths(t, years * 12); }

LocalDateTime EarliestSupportedMinute() { return {1, 1, 1, 0, 0, 0.0}; }
LocalDateTime LatestSupportedMinute() { return {9999, 12, 31, 23, 59, 0.0}; }

LocalDateTime ClampToSupportedRange(const LocalDateTime& t) {
    const std::int64_t minutes = MinutesSinceCommonEra(t);
    if (minutes < MinutesSinceCommonEra(EarliestSupportedMinute())) return EarliestSupportedMinute();
    if (minutes > MinutesSinceCommonEra(LatestSupportedMinute())) return LatestSupportedMinute();
    return t;
}

double DaysSinceCommonEra(const LocalDateTime& t) {
    const double dayFraction = (t.hour * 3600.0 + t.minute * 60.0 + t.second) / 86400.0;
    return static_cast<double>(DaysFromCivil(t.year, t.month, t.day)) + dayFraction;
}

std::string FormatLocalDateTime(const LocalDateTime& t) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return text;
}

bool SameMinute(const LocalDateTime& a, const LocalDateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute;
}

} // namespace starlume
