#include "catalogue/ephemeris/IsoDateTime.h"

#include <gtest/gtest.h>

namespace starlume::ephemeris {
namespace {

TEST(IsoDateTime, ReadsTheAcceptedForms) {
    struct Case {
        const char* text;
        CivilDateTime expected;
    };
    const Case cases[] = {
        {"2024-03-20", {2024, 3, 20, 0, 0, 0.0}},          {"2024-03-20T03:06", {2024, 3, 20, 3, 6, 0.0}},
        {"2024-03-20 03:06:09", {2024, 3, 20, 3, 6, 9.0}}, {"2024-03-20T03:06:09.25Z", {2024, 3, 20, 3, 6, 9.25}},
        {"0001-01-01T00:00Z", {1, 1, 1, 0, 0, 0.0}},       {"2000-02-29T23:59:59", {2000, 2, 29, 23, 59, 59.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const IsoDateTimeParse parsed = parseIsoDateTime(c.text);
        ASSERT_TRUE(parsed.dateTime) << parsed.error;
        EXPECT_EQ(*parsed.dateTime, c.expected);
    }
}

TEST(IsoDateTime, RefusesMalformedTextWithAReason) {
    struct Case {
        const char* text;
        const char* reasonFragment;
    };
    const Case cases[] = {
        {"", "YYYY-MM-DD"},
        {"tomorrow", "YYYY-MM-DD"},
        {"24-03-20", "YYYY-MM-DD"},
        {"2024-3-20", "YYYY-MM-DD"},
        {"2024-03-20T3:06", "HH:MM"},
        {"2024-03-20T03", "HH:MM"},
        {"2024-03-20T03:06:9", "seconds"},
        {"2024-03-20T03:06:09.", "decimal point"},
        {"2024-03-20T03:06+02:00", "only UTC"},
        {"2024-03-20Z", "unexpected"},
        {"2024-03-20T03:06Zjunk", "unexpected"},
        {"2023-02-29", "no such"},
        {"2024-03-20T24:00", "no such"},
        {"0000-01-01", "no such"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const IsoDateTimeParse parsed = parseIsoDateTime(c.text);
        EXPECT_FALSE(parsed.dateTime);
        EXPECT_NE(parsed.error.find(c.reasonFragment), std::string::npos) << parsed.error;
    }
}

TEST(IsoDateTime, FormatsAsUtcAndReadsBack) {
    struct Case {
        CivilDateTime date;
        const char* text;
    };
    const Case cases[] = {
        {{2024, 3, 20, 3, 6, 9.0}, "2024-03-20T03:06:09Z"},
        {{7, 1, 2, 0, 0, 0.5}, "0007-01-02T00:00:00.500Z"},
        {{2024, 12, 31, 23, 59, 59.9999}, "2024-12-31T23:59:59.999Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatIsoDateTime(c.date), c.text);
        EXPECT_TRUE(parseIsoDateTime(formatIsoDateTime(c.date)).dateTime);
    }
}

} // namespace
} // namespace starlume::ephemeris
