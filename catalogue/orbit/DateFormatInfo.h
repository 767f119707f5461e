#pragma once
// Month names of the invariant culture, and the forms the calendar shows them in.
#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace starlume {

struct DateFormatInfo {
    std::array<std::string, 12> monthNames{"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};

    static DateFormatInfo Invariant() { return {}; }

    // Month 1 to 12; empty for any other number.
    std::string MonthName(int month) const;
    // The month name in capitals ("JANUARY").
    std::string UpperMonthName(int month) const;
    // The capitalised name cut to its first three letters ("JAN", "MAY").
    std::string MonthAbbreviation(int month) const;

    friend nlohmann::json ToJson(const DateFormatInfo& info) { return info.monthNames; }
};

std::string UpperCased(std::string_view text);

} // namespace starlume
