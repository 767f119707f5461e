#include <gtest/gtest.h>

#include "catalogue/ephemeris/CivilDateTime.h"
#include "catalogue/orbit/CalendarMath.h"

namespace starlume {
namespace {

TEST(CalendarMath, DayOfWeekCountsFromSunday) {
    struct Case {
        int year, month, day, weekday;
    };
    const Case cases[] = {
        {2024, 3, 1, 5}, // Friday
        {2024, 9, 1, 0}, // Sunday
        {2000, 2, 29, 2}, // Tuesday
        {1970, 1, 1, 4}, // Thursday
        {1, 1, 1, 1}, // Monday, the first day of the era
        {9999, 12, 31, 5}, // Friday
    };
    for (const Case& c : cases)
        EXPECT_EQ(DayOfWeek(c.year, c.month, c.day), c.weekday) << c.year << "-" << c.month << "-" << c.day;
}

TEST(CalendarMath, StepsCarryAcrossDaysMonthsAndYears) {
    struct Case {
        const char* what;
        LocalDateTime start;
        LocalDateTime (*step)(const LocalDateTime&, std::int64_t);
        std::int64_t amount;
        LocalDateTime expected;
    };
    const Case cases[] = {
        {"minute over the new year", {2024, 12, 31, 23, 59}, AddMinutes, 1, {2025, 1, 1, 0, 0}},
        {"minutes backwards over a leap day", {2024, 3, 1, 0, 10}, AddMinutes, -20, {2024, 2, 29, 23, 50}},
        {"days backwards into last year", {2024, 1, 3, 8, 0}, AddDays, -5, {2023, 12, 29, 8, 0}},
        {"month to a shorter leap February", {2024, 1, 31, 12, 0}, AddMonths, 1, {2024, 2, 29, 12, 0}},
        {"month to a shorter common February", {2023, 1, 31, 12, 0}, AddMonths, 1, {2023, 2, 28, 12, 0}},
        {"months backwards over a year", {2024, 3, 31, 6, 30}, AddMonths, -4, {2023, 11, 30, 6, 30}},
        {"thirteen months", {2024, 5, 15, 0, 0}, AddMonths, 13, {2025, 6, 15, 0, 0}},
        {"year from a leap day", {2024, 2, 29, 9, 5}, AddYears, 1, {2025, 2, 28, 9, 5}},
        {"four years keep a leap day", {2024, 2, 29, 9, 5}, AddYears, 4, {2028, 2, 29, 9, 5}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.step(c.start, c.amount), c.expected) << c.what;
}

TEST(CalendarMath, ClampsToTheSupportedRange) {
    EXPECT_EQ(ClampToSupportedRange(AddMinutes({1, 1, 1, 0, 0}, -1)), EarliestSupportedMinute());
    EXPECT_EQ(ClampToSupportedRange(AddYears({9999, 6, 1, 0, 0}, 3)), LatestSupportedMinute());
    const LocalDateTime inside{2024, 3, 20, 10, 15};
    EXPECT_EQ(ClampToSupportedRange(inside), inside);
}

TEST(CalendarMath, DaysSinceTheEraAgreeWithTheEphemeris) {
    for (const LocalDateTime& t : {LocalDateTime{1, 1, 1, 0, 0}, LocalDateTime{1900, 3, 1, 6, 0},
                                   LocalDateTime{2024, 3, 20, 10, 15}, LocalDateTime{9999, 12, 31, 23, 59}})
        EXPECT_DOUBLE_EQ(DaysSinceCommonEra(t), ephemeris::daysSinceCommonEra(t)) << FormatLocalDateTime(t);
}

} // namespace
} // namespace starlume
