#include "catalogue/orbit/DateFormatInfo.h"

#include <algorithm>
#include <cctype>

namespace starlume {

std::string UpperCased(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return out;
}

std::string DateFormatInfo::MonthName(int month) const {
    if (month < 1 || month > 12) return {};
    return monthNames[static_cast<std::size_t>(month - 1)];
}

std::string DateFormatInfo::UpperMonthName(int month) const { return UpperCased(MonthName(month)); }

std::string DateFormatInfo::MonthAbbreviation(int month) const {
    std::string name = UpperMonthName(month);
    if (name.size() > 3) name.resize(3);
    return name;
}

} // namespace starlume
