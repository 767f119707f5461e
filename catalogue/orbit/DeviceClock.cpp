#include "catalogue/orbit/DeviceClock.h"

#include <chrono>
#include <ctime>

namespace starlume {

LocalDateTime SystemLocalNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     static_cast<double>(local.tm_sec)};
}

int SystemUtcOffsetMinutes(const LocalDateTime& local) {
    std::tm fields{};
    fields.tm_year = local.year - 1900;
    fields.tm_mon = local.month - 1;
    fields.tm_mday = local.day;
    fields.tm_hour = local.hour;
    fields.tm_min = local.minute;
    fields.tm_isdst = -1; // let the zone rules decide
    std::tm asUtc = fields;
    const std::time_t instant = std::mktime(&fields);
    if (instant == static_cast<std::time_t>(-1)) return 0;
    const std::time_t sameFieldsAsUtc = timegm(&asUtc);
    return static_cast<int>((sameFieldsAsUtc - instant) / 60);
}

} // namespace starlume
