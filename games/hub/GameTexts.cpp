#include "games/hub/GameTexts.h"

#include <cstdio>

namespace starlume::games {
namespace {

std::tm LocalTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return local;
}

} // namespace

void WriteRoundText(std::string& out, int round, int rounds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d / %02d", round, rounds);
    out.assign(buffer);
}

void WriteClockText(std::string& out, int minutes, int seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "00:%02d:%02d", minutes, seconds);
    out.assign(buffer);
}

std::string TotalTimeText(int totalSeconds) {
    std::string out;
    if (totalSeconds < 0) totalSeconds = 0;
    WriteClockText(out, totalSeconds / 60, totalSeconds % 60);
    return out;
}

std::string TwoDigits(int count) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", count);
    return buffer;
}

std::string DateText(std::time_t when) {
    const std::tm t = LocalTime(when);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y %m %d", &t);
    return buffer;
}

std::string TimeStampText(std::time_t when) {
    const std::tm t = LocalTime(when);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &t);
    return buffer;
}

} // namespace starlume::games
