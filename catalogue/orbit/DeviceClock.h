#pragma once
// The device's wall clock and time zone. The orbit calculator reads them through function
// members, so scenes and tests can put their own clock in.
#include "catalogue/orbit/CalendarMath.h"

namespace starlume {

// The system's current local time, to the second.
LocalDateTime SystemLocalNow();

// Minutes the system's local time zone is ahead of UTC at that local time (for example 60 for
// central European winter time), daylight saving included.
int SystemUtcOffsetMinutes(const LocalDateTime& local);

} // namespace starlume
