#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/ephemeris/CivilDateTime.h"

namespace starlume::ephemeris {

struct IsoDateTimeParse {
    std::optional<CivilDateTime> dateTime;
    std::string error; // why the text was refused; empty on success
};

// Reads a UTC date-time written as YYYY-MM-DD, optionally followed by 'T' (or a space) and
// HH:MM, HH:MM:SS or HH:MM:SS.fff, optionally ending in 'Z'. Other time-zone offsets are refused
// rather than silently read as UTC.
IsoDateTimeParse parseIsoDateTime(std::string_view text);

// YYYY-MM-DDTHH:MM:SSZ, with milliseconds when the seconds are not whole.
std::string formatIsoDateTime(const CivilDateTime& dateTime);

} // namespace starlume::ephemeris
