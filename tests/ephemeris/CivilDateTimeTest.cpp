#include "catalogue/ephemeris/CivilDateTime.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace starlume::ephemeris {
namespace {

struct DaysCase {
    CivilDateTime date;
    double days;
};

TEST(CivilDateTime, DaysSinceCommonEraCountsProlepticGregorianDays) {
    const DaysCase cases[] = {
        {{1, 1, 1, 0, 0, 0.0}, 0.0},
        {{1, 1, 1, 12, 0, 0.0}, 0.5},
        {{1, 1, 1, 6, 30, 45.0}, (6 * 3600 + 30 * 60 + 45) / 86400.0},
        {{1, 3, 1}, 59.0}, // year 1 is common
        {{2, 1, 1}, 365.0},
        {{4, 3, 1}, 3 * 365 + 60.0}, // year 4 is leap
        {{101, 1, 1}, 100 * 365 + 24.0}, // year 100 is not leap
        {{401, 1, 1}, 400 * 365 + 97.0}, // year 400 is
        {{2000, 1, 1}, 730119.0},
        {{2024, 2, 29, 18, 0}, 738944.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
        EXPECT_DOUBLE_EQ(daysSinceCommonEra(c.date), c.days);
    }
}

TEST(CivilDateTime, CenturyLeapRulesShowInTheDayAfterFebruary28) {
    struct Case {
        int year;
        double daysFromFeb28ToMar1;
    };
    for (const Case c : {Case{1900, 1.0}, Case{2000, 2.0}, Case{2023, 1.0}, Case{2024, 2.0}, Case{2100, 1.0}}) {
        SCOPED_TRACE(c.year);
        EXPECT_DOUBLE_EQ(daysSinceCommonEra({c.year, 3, 1}) - daysSinceCommonEra({c.year, 2, 28}),
                         c.daysFromFeb28ToMar1);
    }
}

TEST(CivilDateTime, JulianDayMatchesPublishedEpochs) {
    EXPECT_DOUBLE_EQ(julianDay({2000, 1, 1, 12, 0}), 2451545.0); // J2000.0
    EXPECT_DOUBLE_EQ(julianDay({1957, 10, 4, 19, 26, 24.0}), 2436116.31);
    EXPECT_DOUBLE_EQ(julianDay({1582, 10, 15}), 2299160.5); // first Gregorian day
}

TEST(CivilDateTime, RefusesDatesThatDoNotExist) {
    const CivilDateTime invalid[] = {
        {2023, 2, 29},
        {1900, 2, 29},
        {2024, 4, 31},
        {2024, 13, 1},
        {2024, 0, 10},
        {2024, 1, 0},
        {0, 12, 31},
        {2024, 1, 1, 24, 0},
        {2024, 1, 1, 23, 60},
        {2024, 1, 1, 23, 59, 60.0},
        {2024, 1, 1, 0, 0, -0.5},
    };
    for (const auto& date : invalid) {
        SCOPED_TRACE(testing::Message() << date.year << "-" << date.month << "-" << date.day << " " << date.hour << ":"
                                        << date.minute << ":" << date.second);
        EXPECT_FALSE(isValid(date));
        EXPECT_THROW(daysSinceCommonEra(date), std::invalid_argument);
    }
    EXPECT_TRUE(isValid({2024, 2, 29, 23, 59, 59.999}));
}

} // namespace
} // namespace starlume::ephemeris
